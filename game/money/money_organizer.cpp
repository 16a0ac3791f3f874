/*
 * Sorts the loose money into stacks and sends the coupons to the point after them, working on a
 * pruned copy of the table's list. The counts in moneyPositions set both the height and the
 * capacity of a stack, and UnlockLater clears them together with the lock.
 */
#include "game/money/money_organizer.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/money/money.h"
#include "game/money/money_manager.h"
#include "game/money/reward.h"

void MoneyOrganizer::Awake() {
  if (!Instance) Instance = this;
}

glm::vec3 MoneyOrganizer::StackPlace(const MoneyPositions& point) {
  const glm::vec3 base = point.moneyTransform ? point.moneyTransform->position() : glm::vec3(0.0f);
  return {base.x, base.y + static_cast<float>(point.moneyAmountInPosition) * kStackStep,
          base.z + engine::Random::Range(-kSideJitter, kSideJitter)};
}

void MoneyOrganizer::OrganizeAllMoneys() {
  if (buttonLock || !MoneyManager::Instance || moneyPositions.empty()) return;
  buttonLock = true;
  MoneyManager& table = *MoneyManager::Instance;
  table.PruneLists();
  std::vector<engine::Ref<Money>> pieces = table.endMoneys;
  // The comparison and the loop read through the references unchecked, which relies on the pruning
  // just done.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const engine::Ref<Money>& a, const engine::Ref<Money>& b) { return a->baseValue < b->baseValue; });

  const int points = static_cast<int>(moneyPositions.size());
  int stack = -1;
  float previous = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Money& piece = *pieces[i];
    const bool full = stack >= 0 && moneyPositions[stack].moneyAmountInPosition > kMostBelowFull;
    // From empty counts, twelve pieces of one value put eleven on one point and the twelfth on the
    // next; after the last point comes the first again.
    if (i == 0 || piece.baseValue != previous || full) stack = (stack + 1) % points;
    previous = piece.baseValue;
    MoneyPositions& point = moneyPositions[stack];
    // After wrapping round, the point can be full already; the piece then stays where it lies.
    if (point.moneyAmountInPosition > kMostBelowFull) continue;
    ++point.moneyAmountInPosition;
    piece.OrganizeYourself(StackPlace(point));
  }

  // With no pieces, stack is still -1 and the first point is used; if the last point was reached,
  // coupons share it.
  const MoneyPositions& couponSpot = moneyPositions[std::min(stack + 1, points - 1)];
  const glm::vec3 spot = couponSpot.moneyTransform ? couponSpot.moneyTransform->position() : glm::vec3(0.0f);
  for (const auto& reward : std::vector<engine::Ref<Reward>>(table.endRewards)) {
    if (reward && reward->isCoupon) reward->OrginizeWithoutBaseValue(spot);
  }
  StartCoroutine(UnlockLater());
}

engine::Coroutine MoneyOrganizer::UnlockLater() {
  co_await engine::WaitForSeconds(kUnlockSeconds);
  for (MoneyPositions& point : moneyPositions) point.moneyAmountInPosition = 0;
  buttonLock = false;
}

// The count is raised first, so the first piece lies one step, 0.068, above the point.
glm::vec3 MoneyOrganizer::CalculatePositionForMoneyUnit(float moneyUnit) {
  for (MoneyPositions& point : moneyPositions) {
    if (point.moneyUnit != moneyUnit) continue;
    ++point.moneyAmountInPosition;
    return StackPlace(point);
  }
  return glm::vec3(1.0f);
}
