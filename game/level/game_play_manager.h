#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/rendering/sprite.h"
#include "engine/ui/image.h"
#include "game/baskets/item.h"
#include "game/content/inventory.h"
#include "game/level/game_state.h"

// The owner of one level's life in a scene: the state that gates play, the start, completion
// and failure of the level, the working copies of the player's currency, piggy-bank and
// gift-box values while it runs, its analytics calls, the save of a won level and the scene
// changes. One per scene; a second one removes its object.
class GamePlayManager : public engine::Behaviour {
 public:
  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr const char* kGameScene = "GameScene";

  static inline engine::Ref<GamePlayManager> Instance;

  // Raised when the level opens for play.
  engine::Event<> OnGameStart;
  // Raised once, when the level is decided (true: won).
  engine::Event<bool> OnLevelEnd;
  GameType gameType = GameType::moneyToItem;
  GameState gameState = GameState::start;
  // Currency paid for the money organizer in this level.
  float usedMoneyOrganizerPurchasedValue = 0;
  // Working copies, read when the manager is created and stored only by a won level or the end
  // of a challenge.
  float moneyInPiggyCurrent = 0;
  float piggyBankProgressCurrent = 0;
  int giftBoxProcessCurrent = 0;
  engine::Event<float> OnLevelCurrencyUpdate;
  // The inventory whose counts a won level resets.
  const ::Inventory* Inventory = nullptr;
  std::shared_ptr<engine::Sprite> AdIcon;

  // What the level's baskets sell, in row order, and the VIP basket's item with whether its box
  // was opened; the basket row fills these as it gives out items. A won level stores them as
  // owned.
  std::vector<const Item*> basketItems;
  struct VipSale {
    const Item* item = nullptr;
    bool isBucketOpened = false;
  };
  std::optional<VipSale> vipSale;

  // Opens the level for play.
  void GameStarted();
  // Any state but play also makes the drag controller let go of its piece.
  void ChangeGameState(GameState state);
  // Decide the level. A decided level stays decided: both are ignored in the end state (only
  // the second chance reopens play).
  void LevelCompleted();
  void LevelFailed();
  // Leaves the level: a win is saved and goes home, a loss plays the level again. Once per
  // scene; a later call is ignored.
  void LoadMainMenu(bool isWin);
  // Sends the end-of-level analytics event; on a challenge level it also saves and goes home.
  void EventCheck(bool isWin);
  // Saves a won level (or the end of a challenge), as one batch of the store.
  void UpdateLevelProgress();
  // Ask for a scene; the load happens at the end of the frame, the last request winning.
  static void LoadHome();
  static void LoadGame();
  // Leaves through the in-level home button: the organizer is still paid for.
  void DeactivateAchievementLevel();
  std::shared_ptr<engine::Sprite> GetAdIcon() const { return AdIcon; }
  // Every image shows the scene's ad icon (none without a manager).
  static void ShowAdIcon(const std::vector<engine::Ref<engine::Image>>& images);

  // The working copy of the player's currency during the level; setting it raises
  // OnLevelCurrencyUpdate.
  float LevelCurrency() const { return levelCurrency_; }
  void SetLevelCurrency(float value);

  void Awake() override;

 private:
  bool IsChallengeLevel() const;
  bool IsGiftBoxLevel() const;

  float levelCurrency_ = 0;
  bool leaving_ = false;
};
