#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/end_ui_base.h"
#include "game/screens/ranking_random.h"
#include "game/screens/world_wide_user_content.h"

// The simulated world-wide ranking after a cracked bank: 100 rows with rival names, the
// player's row lifted out while the list scrolls and its rank and points count to their new
// values, then dropped into its new place. The stored rank moves by a random amount each time;
// it never goes below 1.
class WorldWideUI : public EndUIBase {
 public:
  static constexpr const char* kNamesResource = "FakeUsernames";
  static constexpr int kRowCount = 100;
  static constexpr int kRiseStartRow = 90;
  static constexpr int kFallStartRow = 5;
  static constexpr int kCloseRankLimit = 7500;
  static constexpr float kLiftSeconds = 0.5f;
  static constexpr float kMoveSeconds = 1;

  engine::Template worldWideUserContentTemplate;
  std::vector<engine::Ref<WorldWideUserContent>> fakeUserContents;
  engine::Ref<engine::RectTransform> contentParent;
  engine::Ref<WorldWideUserContent> playerContent;
  int totalSpawnContentCount = kRowCount;
  int playerSpawnIndex = 0;
  engine::Ref<engine::Button> Continuebutton;
  int indexChangeAmount = 0;
  int targetIndex = 0;
  int oldRank = 0;
  float oldPointFake = 0;
  float oldPoint = 0;
  float newPoint = 0;
  float newPointFake = 0;
  float startPointForFakeUser = 0;
  float curremtSum = 0;
  bool isIncreasing = false;
  std::shared_ptr<RankingRandom> random = RankingRandom::Engine();

  void InitializeBase() override;
  // Works out the player's points before and after the level.
  void CalulatePoint();
  // Draws the player's new rank (never below 1) and stores it.
  void CalculateNewRank();
  // Makes the rival rows around the player's place, named from "FakeUsernames" (an error logged
  // without names).
  void SpawnUserContents();
  // A rival's points at row `index`: above the player's ahead of it, below behind.
  float CalculatePointForIndex(int index);
  // Where the list must stand for row `index` to show.
  float GetParentYForIndex(int index) const;
  // Moves the player's row up the list to its new rank, counting the rank as it passes rows.
  void MovePlayerContent();
  // Leaves the ranking for the gift box.
  void OnContinueButtonTap();

  // The rival names of the name resource: one a line, blank lines dropped.
  static std::vector<std::string> LoadNames();

 private:
  void MoveRanksPassed(int toIndex);
  void SetCloseRanks();
  std::vector<std::string> ShuffledNames();

  int lastMovedIndex_ = 0;
};
