/*
 * Tests small visual and input effects of the game's screens while frames run: the glow on
 * rewarded buttons and their hiding in review mode, the tutorial hand, turning, scrolling, text
 * outlines, and the hold that a pressed button puts on table touches. Effects over time are
 * checked by running the driver for a set time and comparing within a tolerance, because a frame
 * need not land on the exact moment. Tests that hang objects on the UIManager call StartLevel
 * first, as its instance is used right away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/application.h"
#include "engine/core/lifetime.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "game/player/data_manager.h"
#include "game/screens/change_ui_text_outline_color.h"
#include "game/screens/hand.h"
#include "game/screens/organize_moneys_button_controller.h"
#include "game/screens/reward_button_controller.h"
#include "game/screens/rotator.h"
#include "game/screens/texture_flow.h"
#include "game/screens/tutorial_ui.h"
#include "game/screens/ui_button_touch_disabler.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_manager.h"
#include "game/services/remote_data.h"
#include "game/tools/touch_manager.h"
#include "tests/game/support/fake_remote_parameters.h"
#include "tests/game/support/screens_fixture.h"

namespace {

using game_testing::ScreensTest;

class UiEffectsTest : public ScreensTest {
 protected:
  // A new rewarded button on the HUD that carries the glow, after its first frame.
  engine::GameObject* GlowButton() {
    engine::Button* button = UiFactory::Button("Offer", UIManager::Instance->transform(),
                                               UiPlace::Centre({0.0f, 0.0f}, {400.0f, 150.0f}), "WATCH", UiFactory::kRewarded);
    button->gameObject()->AddComponent<RewardButtonController>();
    Step();
    return button->gameObject();
  }

  game_testing::RemoteParametersScope remote;
};

TEST_F(UiEffectsTest, InReviewModeEveryRewardedButtonWithTheGlowIsHidden) {
  // Switched on before the level starts, because the buttons are judged right after their first
  // frame.
  remote->Set(Halvork::RemoteData::kReviewModeKey, engine::Application::version());
  ASSERT_TRUE(Halvork::RemoteData::REVIEW_MODE());
  // At this level the organizer is offered for an ad, so its rewarded button would otherwise have
  // a reason to show.
  DataManager::SetCurrentLevel(8);
  StartLevel();
  engine::GameObject* offer = GlowButton();
  EXPECT_FALSE(offer->activeSelf());
  // The button is not merely hidden: its glow was never built either.
  EXPECT_EQ(offer->transform()->Find("Glow"), nullptr);
  EXPECT_FALSE(engine::FindObjectOfType<OrganizeMoneysButtonController>(true)->organizeButtonRewarded->gameObject()->activeSelf());
}

TEST_F(UiEffectsTest, TheGlowSweepsAcrossTheButtonFromOutOfViewAndComesBackEverySecond) {
  StartLevel();
  engine::GameObject* offer = GlowButton();
  auto* controller = offer->GetComponent<RewardButtonController>();
  ASSERT_TRUE(controller->glowRectangle);
  // The mask clips the glow to the button's area, which is what puts its resting place beside the
  // button out of view.
  ASSERT_NE(offer->GetComponent<engine::RectMask>(), nullptr);
  const auto* button = static_cast<const engine::RectTransform*>(offer->transform());
  engine::RectTransform& glow = *controller->glowRectangle;
  EXPECT_EQ(glow.rect().height, button->rect().height);
  // Measured from the button's centre. With a button 400 wide and a glow of, say, 100, this is
  // -(400 + 50 + 150) = -600, far beyond the button's left edge at -200.
  const float left = -(button->rect().width + glow.rect().width * 0.5f + 150);
  EXPECT_NEAR(glow.anchoredPosition().x, left, 25.0f) << "out of view at the left";
  // A cycle is one second of sweep and one of rest. The checks fall at 0.5 s in mid-sweep, at 1.05
  // and 1.95 s in the rest, and at 2.5 s in the next sweep. The glow stands still in the rest, so
  // only there is its position compared closely.
  driver.RunFor(0.5f);
  EXPECT_NEAR(glow.anchoredPosition().x, 0.0f, 30.0f) << "half way across in half a second";
  driver.RunFor(0.55f);
  EXPECT_FLOAT_EQ(glow.anchoredPosition().x, left) << "back at the left for the pause";
  driver.RunFor(0.9f);
  EXPECT_FLOAT_EQ(glow.anchoredPosition().x, left);
  driver.RunFor(0.55f);
  EXPECT_NEAR(glow.anchoredPosition().x, 0.0f, 50.0f) << "and across again";
}

TEST_F(UiEffectsTest, TheTapHandPulsesOnItsTargetAndCompletingPutsItAwayUnscaled) {
  DataManager::SetCurrentLevel(1);
  StartLevel();
  TutorialUI& overlay = *UIManager::Instance->TutorialUI;
  engine::Transform* target = GlowButton()->transform();
  overlay.TapHand(target);
  // The hand remains a child of the overlay and takes over just the target's position, so the
  // target's own scale does not reach it.
  EXPECT_EQ(overlay.hand->parent(), overlay.transform());
  EXPECT_EQ(overlay.hand->position(), target->position());
  // Half a second is the peak of the pulse, where the full tap scale is due.
  driver.RunFor(0.5f);
  EXPECT_NEAR(overlay.hand->localScale().x, TutorialUI::kTapScale, 1e-3f);
  EXPECT_FALSE(Shown(overlay.bg.get()));
  overlay.CompleteTutorial();
  driver.RunFor(0.3f);
  EXPECT_FALSE(Shown(overlay.hand.get()));
  // The same hand is used again by ScratchHand below, so it must not keep the size at which the
  // pulse was cut off.
  EXPECT_EQ(overlay.hand->localScale(), glm::vec3(1.0f));

  engine::Transform* from = UiFactory::Element("From", overlay.transform(), UiPlace::Centre({-100.0f, 0.0f}, {10.0f, 10.0f}));
  overlay.ScratchHand(from, target);
  EXPECT_TRUE(overlay.FirstScratchStarted);
  driver.RunFor(2.0f);
  EXPECT_NEAR(glm::distance(overlay.hand->position(), from->position()), 0.0f, 1.0f) << "there and back in 2 s";
}

TEST_F(UiEffectsTest, SmallEffectsPulseTurnScrollAndOutline) {
  engine::GameObject* pulse = engine::GameObject::Create("Pulse");
  pulse->AddComponent<Hand>();
  engine::GameObject* spin = engine::GameObject::Create("Spin");
  spin->AddComponent<Rotator>()->Speed = 90;
  engine::GameObject* flow = engine::GameObject::Create("Flow");
  auto* renderer = flow->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<engine::Material>("Belt"));
  flow->AddComponent<TextureFlow>()->Offset = {0.5f, 0.0f};
  // One wait serves all three effects: the pulse reaches 1.5, 90 degrees a second gives 45, and an
  // offset of 0.5 a second gives 0.25.
  driver.RunFor(0.5f);
  EXPECT_NEAR(pulse->transform()->localScale().x, 1.5f, 1e-3f) << "a hand without a target pulses itself";
  EXPECT_NEAR(glm::degrees(glm::angle(spin->transform()->localRotation())), 45.0f, 1.0f);
  EXPECT_NEAR(renderer->material()->mainTextureOffset().x, 0.25f, 0.01f);

  struct Case {
    float channel, eightBits;
  };
  // Channels are held to the range 0 to 1 and land on whole steps of 1/255. 0.5 gives 127.5 and
  // must become 128, 0.25 gives 63.75 and must become 64, so the fraction is not cut off; -0.2 and
  // 1.4 end at 0 and 255.
  for (const Case c : {Case{0.5f, 128}, Case{-0.2f, 0}, Case{1.4f, 255}, Case{0.25f, 64}}) {
    EXPECT_FLOAT_EQ(ChangeUITextOutlineColor::ToEightBits({c.channel, 0, 0, 1}).r * 255.0f, c.eightBits) << c.channel;
  }
  engine::GameObject* label = engine::GameObject::Create("Label");
  auto* text = label->AddComponent<engine::Text>();
  auto* outline = label->AddComponent<ChangeUITextOutlineColor>();
  outline->OutlineColor = {0.2f, 0.4f, 0.6f};
  outline->Bold = true;
  // The component passes its fields on to the text during a frame, so they are set before this
  // step and the text is read after it.
  Step();
  EXPECT_EQ(text->outlineColor(), ChangeUITextOutlineColor::ToEightBits(outline->OutlineColor));
  EXPECT_FLOAT_EQ(text->outlineWidth(), 0.25f * ChangeUITextOutlineColor::kPixelsPerWidth);
}

TEST_F(UiEffectsTest, AHeldButtonHoldsTheTableTouchOffUntilReleasedHiddenOrDestroyed) {
  StartLevel();
  auto& touch = *FeskTools::TouchManager::Instance;
  for (const char* ending : {"released", "hidden", "destroyed"}) {
    SCOPED_TRACE(ending);
    engine::Button* button = UiFactory::Button("Held", UIManager::Instance->transform(),
                                               UiPlace::Centre({0.0f, 0.0f}, {300.0f, 300.0f}), "", UiFactory::kAccent);
    auto* disabler = button->gameObject()->AddComponent<UIButtonTouchDisabler>();
    Step();
    disabler->OnPointerPressed({});
    // No frame runs between the press and this check, so the hold must take effect within the
    // handler itself.
    EXPECT_FALSE(touch.isActive);
    if (std::string(ending) == "released") disabler->OnPointerReleased({});
    // Neither this ending nor the next sends a release, so the component has to give the touch
    // back when it is switched off or destroyed; otherwise the table would stay deaf.
    if (std::string(ending) == "hidden") button->gameObject()->SetActive(false);
    if (std::string(ending) == "destroyed") engine::Destroy(button->gameObject());
    // Gives the destruction a frame to take effect before the check.
    Step();
    EXPECT_TRUE(touch.isActive);
    // After the third ending the raw pointer no longer leads to a live button, so only the other
    // two endings clean up through it.
    if (std::string(ending) != "destroyed") engine::Destroy(button->gameObject());
    Step();
  }
}

}  // namespace
