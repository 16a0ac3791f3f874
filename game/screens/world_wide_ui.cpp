/*
 * Builds a simulated ranking and animates the player's row through it. InitializeBase runs its
 * steps in a fixed order because they hand results on through fields: the points give the
 * direction, the direction gives the start row, and the start row with a random shift gives
 * targetIndex. SpawnUserContents fills the list from these and ends by starting MovePlayerContent,
 * whose sequence renumbers the passed rivals and finally shows the continue button.
 */
#include "game/screens/world_wide_ui.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/debug.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/device/haptic_manager.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_game_end.h"

namespace {
constexpr float kLiftScale = 1.2f;
constexpr float kTickSeconds = 0.2f;
// Rows the player's row travels. A shift of 75 takes row 90 to row 15, or row 5 to row 80, so the
// neighbours from two before to three after the target stay within the 100 rows.
constexpr int kChangeMin = 75, kChangeMax = 80;
constexpr int kCloseStepMin = 30, kCloseStepMax = 50;
constexpr int kFarStepMin = 1500, kFarStepMax = 2000;
// Points of the rows that end next to the player, by their distance from it.
constexpr std::pair<int, float> kNeighbours[] = {{-2, 2.0f}, {-1, 1.0f}, {1, -2.0f}, {2, -3.0f}, {3, -4.0f}};
}  // namespace

std::vector<std::string> WorldWideUI::LoadNames() {
  std::vector<std::string> names;
  const std::optional<std::string> text = engine::Resources::LoadText(kNamesResource);
  if (!text) return names;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

std::vector<std::string> WorldWideUI::ShuffledNames() {
  std::vector<std::string> names = LoadNames();
  // Swaps each slot, from the last down, with a random one at or before it. The integer Range must
  // exclude its upper bound, or j could point past the names. Lists of zero or one name skip the
  // loop.
  for (std::size_t i = names.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random->Range(0, static_cast<int>(i)));
    std::swap(names[i - 1], names[j]);
  }
  return names;
}

void WorldWideUI::InitializeBase() {
  EndUIBase::InitializeBase();
  CalulatePoint();
  totalSpawnContentCount = kRowCount;
  playerSpawnIndex = isIncreasing ? kRiseStartRow : kFallStartRow;
  CalculateNewRank();
  SpawnUserContents();
  if (Continuebutton) Continuebutton->gameObject()->SetActive(false);
}

void WorldWideUI::CalulatePoint() {
  oldPoint = oldPointFake = DataManager::Currency();
  // Without a level manager the points stay equal, and equal points count as a fall: the row
  // starts at 5 and the rank number grows.
  newPoint = newPointFake = GamePlayManager::Instance ? GamePlayManager::Instance->LevelCurrency() : oldPoint;
  curremtSum = newPoint - oldPoint;
  isIncreasing = oldPoint < newPoint;
}

void WorldWideUI::CalculateNewRank() {
  const int sign = isIncreasing ? 1 : -1;
  indexChangeAmount = sign * random->Range(kChangeMin, kChangeMax);
  oldRank = DataManager::WorldWideRank();
  const int step = oldRank <= kCloseRankLimit ? random->Range(kCloseStepMin, kCloseStepMax) : random->Range(kFarStepMin, kFarStepMax);
  // A smaller number is a better rank, so a rise subtracts: 5000 with a step of 40 becomes 4960,
  // and 20 stops at 1. This step is drawn separately from the rows travelled, so the two differ.
  DataManager::SetWorldWideRank(std::max(1, oldRank - sign * step));
  targetIndex = playerSpawnIndex - indexChangeAmount;
}

void WorldWideUI::SpawnUserContents() {
  const std::vector<std::string> names = ShuffledNames();
  if (names.empty()) engine::Debug::LogError(std::string("The ranking has no rival names in ") + kNamesResource);
  startPointForFakeUser = newPoint + curremtSum + 10;
  fakeUserContents.clear();
  std::size_t nextName = 0;
  for (int i = 0; i < totalSpawnContentCount; ++i) {
    auto* row = engine::Instantiate<WorldWideUserContent>(worldWideUserContentTemplate, contentParent.get());
    if (!row) continue;
    const int rank = oldRank + i - playerSpawnIndex;
    if (i == playerSpawnIndex) {
      playerContent = row;
      row->Initialize(true, rank, DataManager::PlayerName(), oldPoint);
      continue;
    }
    // With fewer names than rows the names come round again.
    const std::string name = names.empty() ? std::string("-") : names[nextName++ % names.size()];
    row->Initialize(false, rank, name, CalculatePointForIndex(i));
    fakeUserContents.push_back(row);
  }
  // The rivals were collected without the player, so this insertion gives the final order that the
  // neighbour offsets below count in. The clamp covers a list left short by rows that could not be
  // made.
  if (playerContent) {
    const auto at = std::clamp<std::ptrdiff_t>(targetIndex, 0, static_cast<std::ptrdiff_t>(fakeUserContents.size()));
    fakeUserContents.insert(fakeUserContents.begin() + at, playerContent);
  }
  for (const auto& [offset, factor] : kNeighbours) {
    const int index = targetIndex + offset;
    if (index < 0 || index >= static_cast<int>(fakeUserContents.size()) || !fakeUserContents[static_cast<std::size_t>(index)]) continue;
    // Replaces the points drawn earlier: with 120 final points and a draw of 0.4, the row just
    // ahead shows 120.4 and the row just behind 119.2.
    fakeUserContents[static_cast<std::size_t>(index)]->SetPoint(newPoint + random->Range(0.3f, 0.5f) * factor);
  }
  if (contentParent) {
    glm::vec2 at = contentParent->anchoredPosition();
    at.y = GetParentYForIndex(playerSpawnIndex);
    contentParent->SetAnchoredPosition(at);
  }
  MovePlayerContent();
}

// Must be called for rising indexes, because each branch stores its result and works out the next
// row from it.
float WorldWideUI::CalculatePointForIndex(int index) {
  if (index < targetIndex) {
    float v = startPointForFakeUser - random->Range(0.75f, 1.0f) * curremtSum;
    if (v <= newPoint) v += 1;
    if (v > startPointForFakeUser) v = startPointForFakeUser;
    startPointForFakeUser = v;
    return v;
  }
  // Reached only on a rise, for the rivals being overtaken, whose points stay between oldPoint and
  // newPoint. With 100 and 101, a draw of 0.8 gives 100.2; a further 0.6 would give 99.6, so it
  // becomes 100 plus a small draw, capped at 100.2.
  if (index < playerSpawnIndex) {
    float v = newPointFake - random->Range(0.2f, 1.0f);
    if (v < oldPoint) {
      v = oldPoint + random->Range(0.05f, 0.2f);
      if (v > newPointFake) v = newPointFake;
    }
    newPointFake = v;
    return v;
  }
  const float v = std::max(0.0f, oldPointFake - random->Range(0.25f, 0.45f));
  oldPointFake = v;
  return v;
}

float WorldWideUI::GetParentYForIndex(int index) const {
  float h = 0;
  float g = 0;
  if (contentParent) {
    if (auto* layout = contentParent->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) g = layout->spacing();
    if (contentParent->childCount() > 0) {
      const auto* row = static_cast<const engine::RectTransform*>(contentParent->GetChild(0));
      h = row->sizeDelta().y;
    }
  }
  const auto n = static_cast<float>(totalSpawnContentCount);
  // Row pitch times index, less two pitches. With rows 100 high, 10 apart and n = 100, row 90
  // gives 109.99 * 90 - 220 = 9679.1. The height comes from the first child, so rows must exist
  // first.
  return ((h * n + g * n - 1) / n) * static_cast<float>(index) - 2 * (h + g);
}

// The tweened index can jump several rows between frames, so the loop covers the whole stretch.
// From 90 to 87 it visits 90, 89, 88 and 87; the next call visits 87 again, which ChangeRank
// ignores.
void WorldWideUI::MoveRanksPassed(int toIndex) {
  if (!contentParent) return;
  const int step = toIndex >= lastMovedIndex_ ? 1 : -1;
  for (int index = lastMovedIndex_;; index += step) {
    if (index >= 0 && index < contentParent->childCount()) {
      if (auto* row = contentParent->GetChild(index)->gameObject()->GetComponent<WorldWideUserContent>()) {
        row->ChangeRank(isIncreasing);
      }
    }
    if (index == toIndex) break;
  }
  lastMovedIndex_ = toIndex;
}

// Must run while the player's row is out of the list: the child at targetIndex is then the rival
// about to stand just behind the player. Hence the extra one from k = 0 on: for a new rank of 50
// the rows show 48, 49, then 51 to 54.
void WorldWideUI::SetCloseRanks() {
  if (!contentParent) return;
  const int newRank = DataManager::WorldWideRank();
  for (int k = -2; k <= 3; ++k) {
    const int index = targetIndex + k;
    if (index < 0 || index >= contentParent->childCount()) continue;
    if (auto* row = contentParent->GetChild(index)->gameObject()->GetComponent<WorldWideUserContent>()) {
      row->SetRank(newRank + k + (k >= 0 ? 1 : 0));
    }
  }
}

void WorldWideUI::MovePlayerContent() {
  if (!playerContent || !contentParent) return;
  const engine::Ref<WorldWideUI> self = this;
  const engine::Ref<WorldWideUserContent> row = playerContent;
  const int newRank = DataManager::WorldWideRank();
  lastMovedIndex_ = playerSpawnIndex;

  auto rank = engine::Tweens::Value<int>(
      [self] { return self ? self->oldRank : 0; },
      [self, row](const int& value) {
        if (!self || !row) return;
        row->SetRank(value);
        if (HapticManager::Instance) HapticManager::Instance->GenerateHapticWithInterval(HapticType::LightImpact, kTickSeconds);
      },
      newRank, kMoveSeconds);
  auto points = engine::Tweens::Value<float>(
      [self] { return self ? self->oldPoint : 0.0f; },
      [row](const float& value) {
        if (row) row->SetPoint(value);
      },
      newPoint, kMoveSeconds);
  auto index = engine::Tweens::Value<int>(
      [self] { return self ? self->playerSpawnIndex : 0; },
      [self](const int& value) {
        if (self) self->MoveRanksPassed(value);
      },
      targetIndex, kMoveSeconds);
  auto scroll = engine::Tweens::MoveAnchoredAxis(contentParent.get(), engine::Axis::Y, GetParentYForIndex(targetIndex), kMoveSeconds);

  // Lifts for half a second, runs scroll, rank, points and index together for one second, then
  // settles for another half.
  engine::Tweens::NewSequence()
      .Then(engine::Tweens::Scale(row->transform(), kLiftScale, kLiftSeconds))
      .ThenCall([self, row] {
        // The row stays where it is on the screen while the list moves under it.
        if (self && row) row->transform()->SetParent(self->transform(), true);
      })
      .Then(scroll)
      .With(rank)
      .With(points)
      .With(index)
      .ThenCall([self, row] {
        if (!self) return;
        self->SetCloseRanks();
        if (row && self->contentParent) {
          row->transform()->SetParent(self->contentParent.get(), true);
          row->transform()->SetSiblingIndex(self->targetIndex);
        }
        if (self->Continuebutton) self->ActivateButton(self->Continuebutton->gameObject());
      })
      .Then(engine::Tweens::Scale(row->transform(), 1.0f, kLiftSeconds))
      .WithTarget(this);
}

void WorldWideUI::OnContinueButtonTap() {
  if (::UIGameEnd* container = Container()) container->InitializeGiftBoxUI();
}
