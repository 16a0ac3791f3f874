#pragma once

#include <vector>

#include "engine/core/lifetime.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/piggy_bank/piggy_bank_broken.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/player/data_manager.h"
#include "game/screens/end_gift_box_ui.h"
#include "game/screens/end_money_ui.h"
#include "game/screens/end_piggy_ui.h"
#include "game/screens/end_vip_ui.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/world_wide_ui.h"
#include "tests/game/support/screens_fixture.h"

namespace game_testing {

// A level whose end runs the level-end chain; collected money goes through the HUD's currency
// counter.
class ChainTest : public ScreensTest {
 protected:
  // Where the won level's leftover money lies.
  static constexpr glm::vec3 kLeftoverSpot{-1.5f, 0.3f, -2.5f};

  void StartChainLevel() {
    StartLevel();
    ads->rewardedReady = true;
  }

  // The level is won with only `leftover` on the table.
  void Win(const std::vector<float>& leftover) {
    ClearTable();
    float x = 0;
    for (float value : leftover) {
      LooseMoney(value, kLeftoverSpot + glm::vec3(x, 0.0f, 0.0f));
      x += 0.4f;
    }
    Step(5);
    Table().CompleteEndGame();
  }

  UIGameEnd& End() const { return *engine::FindObjectOfType<UIGameEnd>(true); }
  EndPiggyUI& PiggyPanel() const { return *End().EndPiggyUI; }
  EndMoneyUI& MoneyPanel() const { return *End().EndMoneyUI; }
  EndGiftBoxUI& GiftPanel() const { return *End().EndGiftBoxUI; }
  WorldWideUI& Ranking() const { return *End().WorldWideUI; }
  EndVipUI& VipPanel() const { return *End().EndVipUI; }
  PiggyBank& Bank() const { return *PiggyBank::Instance; }
  PiggyBankUI& Display() const { return *End().PiggyBankUI; }
  // The bank's fill display as the decided level shows it, inside the level-end container.
  void ShowDisplay() const {
    End().gameObject()->SetActive(true);
    Display().gameObject()->SetActive(true);
  }

  bool RunUntilShown(const engine::Component* panel, float seconds = 20) {
    return driver.RunUntil([panel] { return Shown(panel); }, seconds);
  }
  // Until the button is shown and has popped in all the way, so a tap can land on it.
  bool RunUntilShown(const engine::Ref<engine::GameObject>& button, float seconds = 20) {
    return driver.RunUntil([&button] { return Shown(button.get()) && button->transform()->localScale().x > 0.999f; }, seconds);
  }
  // Three taps on the cracked model, as the table's touch hands them on.
  void CrackBank() {
    engine::GameObject* shard = Bank().piggyBankBroken->rigidbodies.front()->gameObject();
    for (int tap = 0; tap < PiggyBank::kCrackTaps; ++tap) {
      ASSERT_TRUE(Hooks().piggyBank.canCrack());
      Hooks().piggyBank.crackTap(shard);
    }
  }
  // The home scene is loading: the won level has been left.
  bool WentHome() {
    Step();
    return engine::SceneManager::GetActiveScene().name == GamePlayManager::kHomeScene;
  }
};

}  // namespace game_testing
