#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// One stack point of the organizer.
struct MoneyPositions {
  float moneyUnit = 0;
  engine::Ref<engine::Transform> moneyTransform;
  // Pieces sent here by the current tidy.
  int moneyAmountInPosition = 0;
};

// Tidies the table on request: the free bills and coins fly onto the stack points, one value
// per stack in ascending order (a stack takes up to 11 pieces), and the coupons gather at the
// next point. The first one registers; a later one stays without registering.
class MoneyOrganizer : public engine::Behaviour {
 public:
  static inline engine::Ref<MoneyOrganizer> Instance;
  static constexpr int kMostBelowFull = 10;
  static constexpr float kStackStep = 0.068f;
  static constexpr float kSideJitter = 0.06f;
  static constexpr float kUnlockSeconds = 0.75f;

  std::vector<MoneyPositions> moneyPositions;
  // A tidy is in progress.
  bool buttonLock = false;

  // Flies the free bills and coins onto the stack points, one value a stack, smallest first; does
  // nothing while a tidy runs or with no stack points.
  void OrganizeAllMoneys();
  // The next place on the first stack meant for `moneyUnit`; (1, 1, 1) when none is.
  glm::vec3 CalculatePositionForMoneyUnit(float moneyUnit);

  void Awake() override;

 private:
  engine::Coroutine UnlockLater();
  static glm::vec3 StackPlace(const MoneyPositions& point);
};
