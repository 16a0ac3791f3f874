/*
 * Shows where the current level stands in its group of three and fills the bar segment after it as
 * baskets are bought. Start reads the won-level count, and Initialize turns it into node numbers,
 * lit nodes and the segment to fill. UpdateActiveBarFill then moves that segment on, one basket
 * per call.
 */
#include "game/screens/level_bar_ui.h"

#include <string>

#include "engine/tween/tweens.h"
#include "game/baskets/bucket_manager.h"
#include "game/level/game_state.h"

namespace {

void SetNumber(const engine::Ref<engine::Text>& text, int number) {
  if (text) text->SetText(std::to_string(number));
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
  if (image) image->SetFillAmount(amount);
}

}  // namespace

void LevelBarUI::Start() {
  levelIndex = WonLevelCount();
  Initialize();
}

void LevelBarUI::Initialize() {
  const int i = levelIndex;
  // With levelIndex 3, 4 or 5, place is 1, 2 or 0 and first is 4 each time, so the nodes read 4,
  // 5, 6 throughout the group.
  const int place = (i + 1) % 3;
  // The first node's number; the current level shows as i + 1.
  const int first = place == 1 ? i + 1 : place == 2 ? i : i - 1;
  SetNumber(leftLevelTxt, first);
  SetNumber(middleLevelTxt, first + 1);
  SetNumber(rightLevelTxt, first + 2);
  auto light = [this](const engine::Ref<engine::Image>& node) {
    if (node) node->SetSprite(activeLevelSprite);
  };
  switch (place) {
    case 1:
      SetFill(leftBarFill, 0);
      activaBarFill = leftBarFill;
      break;
    case 2:
      SetFill(leftBarFill, 1);
      light(leftLevelImage);
      if (!isHomeLevelBarUI) light(middleLevelImage);
      activaBarFill = rightBarFill;
      break;
    default:
      SetFill(leftBarFill, 1);
      SetFill(rightBarFill, 1);
      light(leftLevelImage);
      light(middleLevelImage);
      break;
  }
}

void LevelBarUI::UpdateActiveBarFill() {
  if (!activaBarFill) return;
  levelProgress += 1;
  const auto baskets = BucketManager::Instance ? BucketManager::Instance->BucketList.size() : 0;
  // With four baskets the first call aims at 0.25 and the second at 0.5. Without baskets the share
  // is 1, which avoids dividing by zero.
  const float share = baskets > 0 ? levelProgress / static_cast<float>(baskets) : 1.0f;
  engine::Tweens::Fill(activaBarFill.get(), share, kFillSeconds);
}
