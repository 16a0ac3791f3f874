#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

// The money pipe over the table: down before money pours out of its outlet, up after.
class PipeMovement : public engine::Behaviour {
 public:
  static inline engine::Ref<PipeMovement> Instance;
  static constexpr float kUpYPosition = 8;

  // The outlet, a child of the pipe.
  engine::Ref<engine::GameObject> startMoneySpawnPos;
  float pipeEndYPosition = 5.65f;
  float pipeMoveDuration = 0.75f;
  // A shake is playing.
  bool shakeLock = false;

  // Down, then the start money.
  void GoDown();
  // Up, then the level's timer.
  void GoUp();
  void GoDownForSecondChange();
  void GoDownForCharkMoney(float moneyCharkValue);
  void Shake();

  void Awake() override;

 private:
  void MoveDown(std::function<void()> then);
};
