/*
 * Works the home screens by tapping where the game's own UI elements lie on the screen, then
 * running frames until the game shows or stores a result. Tap turns an element into a press at its
 * centre, and the level, challenge, heart and wheel flows build on it; the room's box is hit
 * through a projected world position instead. A screen that is missing ends a flow early with
 * false, zero or a short text. Ad lines collected during a heart purchase wait in adLines_ until
 * TakeAds hands them out.
 */
#include "app/headless/home_player.h"

#include <utility>

#include "engine/core/lifetime.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/challenge/achievement_manager.h"
#include "game/home/home_cam_controller.h"
#include "game/home/home_room_controller.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/room_box.h"
#include "game/home/scratch_popup.h"
#include "game/home/ui_home.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/achievement_lucky_wheel_half_ui.h"
#include "game/screens/achievement_retry_ui.h"
#include "game/screens/extra_health_popup.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_achievement_level.h"
#include "game/screens/ui_achievement_list.h"

namespace headless {

namespace {
UIHomeManager* Home() { return UIHomeManager::Instance.get(); }
}  // namespace

// True tells only that an active element was tapped, not that it reacted; flows that need the
// effect wait for it themselves.
bool HomePlayer::Tap(const engine::GameObject* element) {
  if (!element || !element->activeInHierarchy()) return false;
  // A panel that was just activated or moved may still have an old rectangle, and the tap would
  // land beside the element.
  engine::Canvas::ForceUpdateCanvases();
  const auto* rect = dynamic_cast<const engine::RectTransform*>(element->transform());
  if (!rect) return false;
  player_.pointer()->Tap(rect->screenRect().center());
  driver_.Step(3);
  return true;
}

bool HomePlayer::RunUntilScene(const char* scene, float seconds) {
  // The scene's name alone is not enough: GamePlayManager must exist too, so a caller can use it
  // once this returns true.
  return driver_.RunUntil([scene] { return engine::SceneManager::GetActiveScene().name == scene && GamePlayManager::Instance; },
                          seconds);
}

int HomePlayer::PlaceItemsAndLeaveRoom() {
  HomeCamController* camera = HomeCamController::Instance.get();
  HomeRoomController* room = HomeRoomController::Instance.get();
  if (!camera || !room || !camera->isRoomActive) return 0;
  int placed = 0;
  RoomShelf* shelf = room->CurrentShelf();
  RoomBox* box = shelf ? shelf->MyRoomBox.get() : nullptr;
  // placed counts taps, not confirmed placements, and its limit ends the loop when taps have no
  // effect: a box whose count stays at 2 is left after 20 taps, and the answer is 20.
  while (box && shelf->DoesHaveUnalignedItem() && box->UnalignedItemCount > 0 && placed < 20) {
    // Waits at most three seconds for the box to unlock; the tap follows even if it is still
    // locked.
    driver_.RunUntil([box] { return !box->buttonLock; }, 3.0f);
    // The box is aimed at in world space, 0.6 above its origin, and that point is then projected
    // to the screen.
    const glm::vec3 body = box->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f);
    player_.pointer()->Tap(ScriptedPlayer::ScreenOf(body));
    driver_.Step(3);
    ++placed;
  }
  driver_.RunFor(1.2f);
  if (Home() && Home()->UIRoom) Tap(Home()->UIRoom->GoBackButton->gameObject());
  return placed;
}

bool HomePlayer::PlayNextLevel() {
  if (!Home() || !Home()->UIHome) return false;
  engine::Transform* play = Home()->UIHome->transform()->Find("PlayButton");
  return play && Tap(play->gameObject()) && RunUntilScene(GamePlayManager::kGameScene, 2.0f);
}

std::vector<std::string> HomePlayer::TakeAds() {
  // The exchange empties adLines_, so a line is handed out once; the kept lines go before those
  // still held by the ads side, which keeps them in order.
  std::vector<std::string> lines = std::exchange(adLines_, {});
  if (ads_) {
    for (std::string& line : ads_->TakeShown()) lines.push_back(std::move(line));
  }
  return lines;
}

bool HomePlayer::ChallengeWaits() {
  return AchievementManager::Instance && AchievementManager::Instance->HasUnplayedAchievementLevel();
}

bool HomePlayer::BuyHeart() {
  UIAchievementList* list = Home() ? Home()->UIAchievementList.get() : nullptr;
  ExtraHealthPopup* popup = list ? list->ExtraHealthPopup.get() : nullptr;
  if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->rewardBButto) return false;
  // Read before the tap as the baseline: with 0 hearts here, the purchase counts as given once the
  // stored number is 1 or more.
  const int hearts = DataManager::AchievementHearth();
  Tap(popup->rewardBButto->gameObject());
  const bool given = driver_.RunUntil(
      [this, hearts] {
        // The ad is answered from inside the wait, because the heart can only arrive while frames
        // run and the ad is being dealt with.
        if (ads_) ads_->Answer();
        return DataManager::AchievementHearth() > hearts;
      },
      15.0f);
  // The ad watched for it belongs to the home screen, not to the next level's end.
  if (ads_) {
    // Taken even when no heart was given, so a failed ad is reported as well.
    for (std::string& line : ads_->TakeShown()) adLines_.push_back(std::move(line));
  }
  return given;
}

bool HomePlayer::PlayChallenge() {
  if (!Home() || !Home()->UIHome) return false;
  Tap(Home()->UIHome->achievementUpgradeIcon->transform()->parent()->gameObject());
  UIAchievementList* list = Home()->UIAchievementList.get();
  if (!list) return false;
  const UIAchievementLevel* chosen = nullptr;
  // The first unlocked card is kept as a fallback while the search goes on for an unlocked one
  // whose IsFirst holds. With a locked, a played and an unplayed card in that order, chosen moves
  // from the second to the third.
  for (const auto& card : list->cards) {
    if (!card || !card->achievementLevel->IsUnlock()) continue;
    if (!chosen) chosen = card.get();
    if (card->achievementLevel->IsFirst()) {
      chosen = card.get();
      break;
    }
  }
  if (!chosen) return false;
  if (DataManager::AchievementHearth() <= 0) {
    // The play button opens the heart popup when no heart is left.
    Tap(chosen->PlayButton->gameObject());
    if (!BuyHeart()) return false;
  }
  // After a purchase this is the second tap on the same button, since the first only opened the
  // popup.
  return Tap(chosen->PlayButton->gameObject()) && RunUntilScene(GamePlayManager::kGameScene, 2.0f);
}

bool HomePlayer::FinishChallenge() {
  const auto shown = [] {
    const auto* end = engine::FindObjectOfType<UIAchievementEnd>(true);
    return end && end->AchievementRetryUI && end->AchievementLuckyWheelHalfUI &&
           (end->AchievementLuckyWheelHalfUI->luckyWheelNoThanksButton->activeInHierarchy() ||
            end->AchievementRetryUI->ContinueButton->gameObject()->activeInHierarchy());
  };
  if (!driver_.RunUntil(shown, 10.0f)) return false;
  auto* end = engine::FindObjectOfType<UIAchievementEnd>(true);
  // Does nothing when this button is not shown; the continue button is then already up and the
  // next wait is already met.
  Tap(end->AchievementLuckyWheelHalfUI->luckyWheelNoThanksButton.get());
  driver_.RunUntil([end] { return end->AchievementRetryUI->ContinueButton->gameObject()->activeInHierarchy(); }, 3.0f);
  driver_.RunFor(0.6f);
  return Tap(end->AchievementRetryUI->ContinueButton->gameObject()) && RunUntilScene(GamePlayManager::kHomeScene, 2.0f);
}

std::string HomePlayer::SpinWheel() {
  if (!Home() || !Home()->UIHome) return "no home screen";
  Tap(Home()->UIHome->luckyWhellIcon->transform()->parent()->gameObject());
  LuckyWheelUI* wheel = Home()->LuckyWheelUI.get();
  // A spin button that is not shown makes Tap return false, which is read as having no free spin.
  if (!wheel || !Tap(wheel->spinButton->gameObject())) return "no free spin";
  const float before = DataManager::Currency();
  // Relies on the spin having set the lock during the frames that Tap ran; the lock's release
  // marks the result as ready.
  driver_.RunUntil([wheel] { return !wheel->spinButtonLock; }, 5.0f);
  std::string result;
  ScratchPopup* popup = wheel->ScratchPopup.get();
  if (popup && popup->gameObject()->activeInHierarchy() && popup->scratchSurface) {
    const InventoryItem* item = popup->inventoryItem;
    engine::Canvas::ForceUpdateCanvases();
    const auto* card = dynamic_cast<const engine::RectTransform*>(popup->scratchSurface->transform());
    const engine::Rect area = card->screenRect();
    player_.pointer()->Press({area.x + 2, area.y + 2});
    // Rubs rows a twelfth of the card's height apart, staying 2 inside the left and right edges. A
    // card 120 high gives steps of 10, so rows lie at 2, 12 and on to 112 from its start, twelve
    // in all.
    for (float y = area.y + 2; y < area.yMax(); y += area.height / 12) player_.pointer()->MoveTo({area.x + 2, y}).MoveTo({area.xMax() - 2, y});
    player_.pointer()->Release();
    driver_.Step(40);
    Tap(popup->claimButton->gameObject());
    // The owned number is read after the claim tap, while the item itself was remembered before
    // it.
    result = "a scratch card with " + (item ? item->itemName : std::string("nothing")) + " (owned " +
             std::to_string(item ? item->ItemCount() : 0) + ")";
  } else {
    result = "$" + Calculator::MoneyTextForUI(DataManager::Currency() - before);
  }
  driver_.RunFor(0.5f);
  Tap(wheel->exitButton->gameObject());
  return result;
}

}  // namespace headless
