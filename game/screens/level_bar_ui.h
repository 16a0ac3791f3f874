#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Three level nodes in a row with two bar segments between them: where the current level
// stands in its group of three. The segment after the current level fills as its baskets are
// bought. It reads the counters once, on its first frame.
class LevelBarUI : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 0.5f;

  std::shared_ptr<engine::Sprite> activeLevelSprite;
  engine::Ref<engine::Image> leftLevelImage;
  engine::Ref<engine::Image> middleLevelImage;
  engine::Ref<engine::Image> leftBarFill;
  engine::Ref<engine::Image> rightBarFill;
  engine::Ref<engine::Text> leftLevelTxt;
  engine::Ref<engine::Text> middleLevelTxt;
  engine::Ref<engine::Text> rightLevelTxt;
  // The segment that fills while the current level is played; none for the third of a group.
  engine::Ref<engine::Image> activaBarFill;
  bool isHomeLevelBarUI = false;
  int levelOffset = 0;
  int levelIndex = 0;
  float levelProgress = 0;

  // Numbers the bar's three nodes around the level being played and fills the bar.
  void Initialize();
  // A basket was bought.
  void UpdateActiveBarFill();

  void Start() override;
};
