#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "game/level/gift_box.h"
#include "game/level/level.h"
#include "game/level/level_parent.h"

// Picks the level when the game scene opens (from the stored level counter, wrapping after the
// last level, unless a gift box's level is pending), starts it one frame later, runs the timer
// of bonus levels and moves gift boxes on to their next level.
class LevelManager : public engine::Behaviour {
 public:
  static inline engine::Ref<LevelManager> Instance;

  // The root asset; its catalogue feeds the baskets.
  const LevelParent* levelParent = nullptr;
  // The normal levels in play order and the gift boxes in order: the root asset's lists.
  std::vector<const Level*> Levels;
  std::vector<const GiftBox*> GiftBoxes;
  // The chosen level.
  const Level* level = nullptr;
  // Time left of a bonus level, counting only while released.
  float bonusLevelTime = 30;
  bool bonusTimeLock = true;
  // Forces the stored level counter to testLevelIndex.
  bool isTest = false;
  int testLevelIndex = 0;
  bool isGiftBoxLevel = false;
  int giftBoxIndex = 0;

  // Chooses `level`.
  void Initialize();
  // The challenge level while a challenge runs, else the chosen level.
  const Level* ActiveLevel() const;
  void SetActiveLevel(const Level* value) { level = value; }
  // The start money is on the table: a bonus level's timer starts.
  void StartTime();
  // A gift-box level was won: its box moves on; after its second level it is done.
  void UpdateGiftBoxLevel();

  // The level index a stored counter plays with `levelCount` levels (at least 3): the counter
  // itself below the count, then levels 2 to count - 1 over and over (the first two values
  // past the end play 2 and 3 when there are six levels or more).
  static int LevelIndexFor(int counter, int levelCount);
  // The first box that is unlocked and not done, with its index and its pending level.
  struct PendingGiftBox {
    int index;
    const Level* level;
  };
  static std::optional<PendingGiftBox> FindPendingGiftBox(const std::vector<const GiftBox*>& boxes);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine StartLevelNextFrame();
};
