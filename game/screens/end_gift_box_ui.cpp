/*
 * Runs the gift box panel from its fill to the way home. InitializeGiftBoxUI draws the old
 * progress, moves the step on by one and starts the fill, whose end calls OnFilled to choose the
 * buttons. A granted ad unlocks the current box, moves the box index on and plays OpenBox; the
 * other answers go through GiftBoxRewardFail to the main menu. The step lives in GamePlayManager
 * and is reached through Step. OnFilled has to run before GiftBoxRewardFail, which takes a step of
 * 0 as the sign of a full box.
 */
#include "game/screens/end_gift_box_ui.h"

#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level_manager.h"
#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

namespace {
void Hide(const engine::Ref<engine::GameObject>& button) {
  if (button) button->SetActive(false);
}
}  // namespace

const GiftBox* EndGiftBoxUI::CurrentBox() {
  if (!LevelManager::Instance || LevelManager::Instance->GiftBoxes.empty()) return nullptr;
  const auto& boxes = LevelManager::Instance->GiftBoxes;
  const int count = static_cast<int>(boxes.size());
  // The index keeps growing as boxes are passed, so it is wrapped to the list: with 3 boxes, index
  // 4 gives 1. The added count and second modulo bring a negative remainder back into range: -1
  // gives 2.
  const int index = ((DataManager::GiftBoxIndex() % count) + count) % count;
  return boxes[static_cast<std::size_t>(index)];
}

// Returns a reference, so an assignment to it writes straight into the manager's field. Callers
// fetch it anew instead of keeping it across a tween or an ad.
int& EndGiftBoxUI::Step() {
  return GamePlayManager::Instance ? GamePlayManager::Instance->giftBoxProcessCurrent : ownStep_;
}

void EndGiftBoxUI::InitializeGiftBoxUI() {
  if (const GiftBox* box = CurrentBox()) {
    // The shorter list sets how many slots get a sprite; slots beyond the box's items keep what
    // they had.
    for (std::size_t i = 0; i < box->giftItems.size() && i < giftItems.size(); ++i) {
      if (giftItems[i] && box->giftItems[i]) giftItems[i]->SetSprite(box->giftItems[i]->itemSprite);
    }
    if (giftBoxUniquieNameTxt) giftBoxUniquieNameTxt->SetText(box->giftBoxName);
    if (giftBoxFillImage && box->giftBoxTypeSprite) giftBoxFillImage->SetSprite(box->giftBoxTypeSprite);
  }
  for (const auto& button : {giftBoxRewardButton, giftBoxNoThanksButton, giftBoxGetNowRewardButton, giftBoxContinueButton,
                             giftBoxContinueAfterClaimButton}) {
    Hide(button);
  }
  // Kept for OnFilled, which runs after the tween and must judge by the same count as this fill.
  wonLevels_ = WonLevelCount();
  int& p = Step();
  float fill = 0;
  if (wonLevels_ < 2) {
    // With one level won the box counts as half full whatever the step was: p = 1 draws 50, then p
    // = 2 gives 100 and a fill of 1.
    if (wonLevels_ == 1) p = 1;
    fill = 0.5f * static_cast<float>(p);
    oldGiftBoxProgressValue = 50.0f * static_cast<float>(p);
  } else {
    fill = 0.3f * static_cast<float>(p);
    oldGiftBoxProgressValue = 33.0f * static_cast<float>(p);
  }
  if (giftBoxFillImage) giftBoxFillImage->SetFillAmount(fill);
  if (giftBoxProgressTxt) giftBoxProgressTxt->SetText(std::to_string(static_cast<int>(oldGiftBoxProgressValue)));

  p += 1;
  float percent = 0;
  if (wonLevels_ < 2) {
    percent = 50.0f * static_cast<float>(p);
    fill = 0.5f * static_cast<float>(p);
  } else if (p == 3) {
    // Set outright, because the formula below would end the third step at 99 and 0.9. Steps 1 and
    // 2 give 33 and 66.
    percent = 100;
    fill = 1;
  } else {
    percent = 33.0f * static_cast<float>(p);
    fill = 0.3f * static_cast<float>(p);
  }
  CountTo(percent);
  // The tween may end after the panel is gone, so its callback holds a Ref and tests it first.
  const engine::Ref<EndGiftBoxUI> self = this;
  if (giftBoxFillImage) {
    engine::Tweens::Fill(giftBoxFillImage.get(), fill, kFillSeconds).WhenCompleted([self] {
      if (self) self->OnFilled();
    });
  } else {
    OnFilled();
  }
}

void EndGiftBoxUI::CountTo(float percent) {
  // The old value is passed on before the next line overwrites it; in the other order the count
  // would start at its own target.
  StartCoroutine(CountUp(percent, oldGiftBoxProgressValue));
  oldGiftBoxProgressValue = percent;
}

// The number shows as it was for a frame before it counts up.
engine::Coroutine EndGiftBoxUI::CountUp(float percent, float from) {
  co_await engine::NextFrame();
  const engine::Ref<engine::Text> text = giftBoxProgressTxt;
  StartCoroutine(Calculator::UpdateHigher(
      percent, from, 1,
      [text](float value) {
        // The cast drops the fraction, so 65.9 still reads "% 65".
        if (text) text->SetText(ProgressText(static_cast<int>(value)));
      },
      {}, {}));
}

// Resets the step of a full box before the player answers, so the next box starts from zero even
// if this one is declined. With no level won there is no ad offer, only continue; later boxes at
// step 1 or 2 offer the fill-now ad.
void EndGiftBoxUI::OnFilled() {
  int& p = Step();
  if (p == 3 || wonLevels_ == 1) {
    p = 0;
    ActivateButton(giftBoxRewardButton.get());
    ActivateButtonAfterTime(giftBoxNoThanksButton.get());
  } else if (wonLevels_ == 0) {
    ActivateButton(giftBoxContinueAfterClaimButton.get());
  } else {
    ActivateButton(giftBoxGetNowRewardButton.get());
    ActivateButtonAfterTime(giftBoxContinueButton.get());
  }
}

void EndGiftBoxUI::OnGetNowRewardButtonTap() {
  if (buttonLock) return;
  // Taken before the ad is asked for, so a second tap cannot ask again. After a watched ad OpenBox
  // releases it; the other answers leave the level.
  buttonLock = true;
  Hide(giftBoxContinueButton);
  AskRewarded(this, Halvork::AdPlacements::GiftBoxGetNow, &EndGiftBoxUI::GetNowRewardSuccess,
              &EndGiftBoxUI::GiftBoxRewardFail, &EndGiftBoxUI::GiftBoxRewardFail);
}

void EndGiftBoxUI::OnGiftBoxRewardButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  AskRewarded(this, Halvork::AdPlacements::GiftBoxClaim, &EndGiftBoxUI::GiftBoxRewardSuccess,
              &EndGiftBoxUI::GiftBoxRewardFail, &EndGiftBoxUI::GiftBoxRewardFail);
}

void EndGiftBoxUI::GetNowRewardSuccess() {
  isRewardedWatched = true;
  Step() = 0;
  Hide(giftBoxGetNowRewardButton);
  CountTo(100);
  // Unlocking comes first, since CurrentBox reads the index that the next line moves on.
  if (const GiftBox* box = CurrentBox()) box->SetIsUnlock(true);
  DataManager::SetGiftBoxIndex(DataManager::GiftBoxIndex() + 1);
  const engine::Ref<EndGiftBoxUI> self = this;
  if (giftBoxFillImage) {
    engine::Tweens::Fill(giftBoxFillImage.get(), 1.0f, kFillSeconds).WhenCompleted([self] {
      if (self) self->OpenBox();
    });
  } else {
    OpenBox();
  }
}

void EndGiftBoxUI::GiftBoxRewardSuccess() {
  isRewardedWatched = true;
  if (const GiftBox* box = CurrentBox()) box->SetIsUnlock(true);
  DataManager::SetGiftBoxIndex(DataManager::GiftBoxIndex() + 1);
  OpenBox();
}

void EndGiftBoxUI::OpenBox() {
  // Keeps a delayed button that has not popped in yet from appearing over the opened box.
  activateLock = true;
  for (const auto& button : {giftBoxContinueButton, giftBoxNoThanksButton, giftBoxRewardButton}) Hide(button);
  if (giftBoxProgressTxt) engine::Tweens::Scale(giftBoxProgressTxt->transform(), 0.0f, kOpenSeconds).WithEase(engine::Ease::Linear);
  if (giftBoxUniquieNameTxt) {
    engine::Tweens::Scale(giftBoxUniquieNameTxt->transform(), 1.0f, kOpenSeconds).WithEase(engine::Ease::Linear);
  }
  // The parents are scaled so that everything under them shrinks or grows together. A missing one
  // is left out of the sequence, and the callback still runs.
  engine::Transform* boxPicture = giftBoxFillImage ? giftBoxFillImage->transform()->parent() : nullptr;
  engine::Transform* slots = !giftItems.empty() && giftItems[0] ? giftItems[0]->transform()->parent() : nullptr;
  const engine::Ref<EndGiftBoxUI> self = this;
  auto done = [self] {
    if (!self) return;
    // Released only when the opening is over, so that the continue tap gets past its lock check.
    self->buttonLock = false;
    self->ActivateButton(self->giftBoxContinueAfterClaimButton.get());
  };
  auto sequence = engine::Tweens::NewSequence();
  if (boxPicture) sequence.Then(engine::Tweens::Scale(boxPicture, 0.0f, kOpenSeconds).WithEase(engine::Ease::Linear));
  if (slots) sequence.Then(engine::Tweens::Scale(slots, kFirstSlotScale, kOpenSeconds).WithEase(engine::Ease::Linear));
  sequence.ThenCall(done);
}

void EndGiftBoxUI::OnGiftBoxContinueButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  GiftBoxRewardFail();
}

void EndGiftBoxUI::GiftBoxRewardFail() {
  // A watched ad spares the player the interstitial, and its success handler has already moved the
  // index, which must not move twice. At step 1 or 2 the index stays, so the same box goes on
  // filling.
  if (!isRewardedWatched) {
    AskInterstitial(Halvork::AdPlacements::Interstitial);
    // A full box declined (or its claim failed) is passed by.
    if (Step() == 0) DataManager::SetGiftBoxIndex(DataManager::GiftBoxIndex() + 1);
  }
  if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(true);
}
