/*
 * Builds the object tree of the challenge end and wires it up. A UIAchievementEnd sits on the
 * holder, and the panels below it are made hidden and handed to its fields, so that it can show
 * them when their turn comes. Button taps go to the component of the panel they belong to, and
 * these components find the UIAchievementEnd again through their parents, so the panels have to
 * stay under the holder.
 */
#include "game/screens/challenge_end_screens.h"

#include "game/content/art_names.h"
#include "game/money/money.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/screens/achievement_earned_money_ui.h"
#include "game/screens/achievement_lucky_wheel_half_ui.h"
#include "game/screens/achievement_retry_ui.h"
#include "game/screens/game_screens.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_factory.h"

namespace {

using engine::Color;
using engine::Transform;


// Makes a piece of the screen that starts hidden and is shown or hidden together with its
// children. The default colour has alpha 0, so a part without a colour of its own is an invisible
// carrier for what is put in it.
Transform* Part(const char* name, Transform* parent, const UiPlace& place, Color colour = {0.0f, 0.0f, 0.0f, 0.0f}) {
  engine::Image* part = UiFactory::Picture(name, parent, place, colour, {}, colour.a > 0);
  part->gameObject()->SetActive(false);
  return part->transform();
}

}  // namespace

UIAchievementEnd* BuildChallengeEnd(Transform* canvas, UiFactory::AdIconList& adIcons) {
  Transform* holder = UiFactory::Element("UIAchievementEnd", canvas, UiPlace::Stretch());
  auto* end = holder->gameObject()->AddComponent<UIAchievementEnd>();
  Part("Dim", holder, UiPlace::Stretch(), UiFactory::kDim);

  Transform* success = Part("AchievementSuccessUI", holder, UiFactory::TitlePlace());
  UiFactory::Label("Title", success, UiPlace::Stretch(), "CHALLENGE COMPLETE!", 72, UiFactory::kAccent);
  end->AchievementSuccessUI = success->gameObject();
  Transform* fail = Part("AchievementFailUI", holder, UiFactory::TitlePlace());
  UiFactory::Label("Title", fail, UiPlace::Stretch(), "NO STARS THIS TIME", 72, {0.9f, 0.3f, 0.3f, 1.0f});
  end->AchievementFailUI = fail->gameObject();
  Transform* stars = UiFactory::Element("Stars", holder, UiPlace::At({0.5f, 1.0f}, {0.0f, -440.0f}, {600.0f, 180.0f}));
  for (int i = 0; i < 3; ++i) {
    // The centres lie at x = -200, 0 and 200; at 170 wide the stars leave gaps of 30 and fit the
    // 600 wide row.
    engine::Image* star =
        UiFactory::Picture("Star", stars, UiPlace::Centre({-200.0f + 200.0f * i, 0.0f}, {170.0f, 170.0f}), Color::White(), ArtNames::kStar);
    star->gameObject()->SetActive(false);
    // Added from left to right, so index 0 is the leftmost star. Each starts hidden.
    end->Stars.emplace_back(star->gameObject());
  }

  // Has the same place and size as the retry panel's Money label below, so the amount stays where
  // it was when one takes over from the other. Change both together.
  Transform* money = Part("AchievementEarnedMoneyUI", holder, UiPlace::Centre({0.0f, 330.0f}, {700.0f, 140.0f}), UiFactory::kPanel);
  auto* earned = money->gameObject()->AddComponent<AchievementEarnedMoneyUI>();
  earned->earnedMoneyTxt = UiFactory::Label("Amount", money, UiPlace::Stretch(), "", 80);
  end->AchievementEarnedMoneyUI = earned;

  Transform* half = Part("AchievementLuckyWheelHalfUI", holder, UiPlace::Stretch());
  auto* multiplier = half->gameObject()->AddComponent<AchievementLuckyWheelHalfUI>();
  multiplier->luckyWheel = BuildMultiplierBar(half, {0.0f, 20.0f});
  // The coin that PayOut sends to the currency counter, once for each of its ten values.
  multiplier->moneyUITemplate = engine::Template(Money::kFlyingCoin);
  engine::Button* claim = UiFactory::RewardedButton("ClaimButton", half, UiPlace::Centre({0.0f, -200.0f}, UiFactory::kOfferButtonSize), "CLAIM", adIcons);
  // The bar gets the claim button's label, and the same label is where the paid coins start their
  // flight. The bar must exist by now, as it is used without a null test.
  multiplier->luckyWheel->ClaimTextAd = UiFactory::LabelOf(claim);
  UiFactory::OnClick(claim, [multiplier] { multiplier->OnLuckyWheelRewardButtonTap(); });
  engine::Button* noThanks = UiFactory::Button("NoThanksButton", half, UiPlace::Centre({0.0f, -400.0f}, {480.0f, 120.0f}), "NO THANKS",
                                               UiFactory::kDecline, 40);
  UiFactory::OnClick(noThanks, [multiplier] { multiplier->OnLuckyWheelNoThanksButtonTap(); });
  // Starts hidden; ActivateNoThanksButton brings it in after the panel's pause.
  noThanks->gameObject()->SetActive(false);
  multiplier->luckyWheelNoThanksButton = noThanks->gameObject();
  end->AchievementLuckyWheelHalfUI = multiplier;

  Transform* retryPanel = Part("AchievementRetryUI", holder, UiPlace::Stretch());
  auto* retry = retryPanel->gameObject()->AddComponent<AchievementRetryUI>();
  retry->moneyTxt = UiFactory::Label("Money", retryPanel, UiPlace::Centre({0.0f, 330.0f}, {700.0f, 140.0f}), "", 80);
  engine::Button* again = UiFactory::RewardedButton("RetryButton", retryPanel, UiPlace::Centre({0.0f, -150.0f}, UiFactory::kOfferButtonSize), "TRY AGAIN", adIcons);
  UiFactory::OnClick(again, [retry] { retry->OnRetryRewardButtonTap(); });
  // The transform is kept, not the button, because OpenRetryButton scales it from 0 to 1.
  retry->RetryButton = again->transform();
  // With three stars OpenRetryButton doubles the scale, so this 300 by 100 button then covers 600
  // by 200, around the same centre.
  engine::Button* onward = UiFactory::Button("ContinueButton", retryPanel, UiPlace::Centre({0.0f, -400.0f}, {300.0f, 100.0f}), "CONTINUE",
                                             UiFactory::kDecline, 36);
  UiFactory::OnClick(onward, [retry] { retry->OnContinueButtonTap(); });
  retry->ContinueButton = onward->transform();
  end->AchievementRetryUI = retry;
  return end;
}
