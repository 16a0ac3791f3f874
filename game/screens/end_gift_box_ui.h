#pragma once

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/gift_box.h"
#include "game/screens/end_ui_base.h"

// The last panel of a won level: the gift box's progress grows by one step (halves for the
// first box, thirds later). A full box is claimed with a rewarded ad, a box on its way can be
// opened at once with one; leaving without a rewarded ad on this panel asks for an
// interstitial. Its continue goes home.
class EndGiftBoxUI : public EndUIBase {
 public:
  static constexpr float kFillSeconds = 1;
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kFirstSlotScale = 1.3f;

  engine::Ref<engine::Image> giftBoxFillImage;
  std::vector<engine::Ref<engine::Image>> giftItems;
  engine::Ref<engine::Text> giftBoxProgressTxt;
  engine::Ref<engine::Text> giftBoxUniquieNameTxt;
  engine::Ref<engine::GameObject> giftBoxRewardButton;
  engine::Ref<engine::GameObject> giftBoxNoThanksButton;
  engine::Ref<engine::GameObject> giftBoxGetNowRewardButton;
  engine::Ref<engine::GameObject> giftBoxContinueButton;
  engine::Ref<engine::GameObject> giftBoxContinueAfterClaimButton;
  bool buttonLock = false;
  float oldGiftBoxProgressValue = 0;
  bool isRewardedWatched = false;

  // Shows the box of the gift-box bar with its items and counts its fill up by one step.
  void InitializeGiftBoxUI();
  // The panel's offers: fill the box now, or claim a full box, with a rewarded ad; continue passes
  // it by. A tap while one runs does nothing.
  void OnGetNowRewardButtonTap();
  void OnGiftBoxRewardButtonTap();
  void OnGiftBoxContinueButtonTap();
  // The fill-now ad was watched: the bar fills, the box unlocks and opens.
  void GetNowRewardSuccess();
  // The claim ad was watched: the box unlocks and opens.
  void GiftBoxRewardSuccess();
  // No ad: an interstitial shows (a declined full box is passed by), and the level goes home.
  void GiftBoxRewardFail();

  // The box the bar is filling; none without boxes.
  static const GiftBox* CurrentBox();
  // "% 66".
  static std::string ProgressText(int percent) { return "% " + std::to_string(percent); }

 private:
  void CountTo(float percent);
  engine::Coroutine CountUp(float percent, float from);
  void OnFilled();
  void OpenBox();
  // The working gift-box step of the level; without a game-play manager one of the panel's own.
  int& Step();
  int wonLevels_ = 0;
  int ownStep_ = 0;
};
