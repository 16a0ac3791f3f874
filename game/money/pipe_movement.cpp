/*
 * Moves the pipe and starts the next step of play when the movement ends. The three ways down
 * share MoveDown and differ in the spawn that runs on arrival; GoUp starts the level's time
 * instead. Managers are looked up when the tween completes, so one that is gone by then is
 * skipped.
 */
#include "game/money/pipe_movement.h"

#include "engine/tween/tweens.h"
#include "game/level/level_manager.h"
#include "game/money/money_manager.h"
#include "game/money/money_spawner.h"
#include "game/movement/movement_controller.h"

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 8;
constexpr int kShakeVibrato = 5;
constexpr float kShakeRandomness = 40;
}  // namespace

void PipeMovement::Awake() {
  if (!Instance) Instance = this;
}

// OutBack runs slightly past pipeEndYPosition and settles back; `then` runs once the move
// completes.
void PipeMovement::MoveDown(std::function<void()> then) {
  engine::Tweens::MoveAxis(transform(), engine::Axis::Y, pipeEndYPosition, pipeMoveDuration)
      .WithEase(engine::Ease::OutBack)
      .WhenCompleted(std::move(then));
}

void PipeMovement::GoDown() {
  MoveDown([] {
    if (MoneyManager::Instance) MoneyManager::Instance->SpawnStartMoney();
  });
}

void PipeMovement::GoUp() {
  engine::Tweens::MoveAxis(transform(), engine::Axis::Y, kUpYPosition, pipeMoveDuration)
      .WithEase(engine::Ease::InBack)
      .WhenCompleted([] {
        if (LevelManager::Instance) LevelManager::Instance->StartTime();
        if (MovementController::Instance) MovementController::Instance->ToggleMovementLock(false);
      });
}

void PipeMovement::GoDownForSecondChange() {
  MoveDown([] {
    if (MoneySpawner::Instance) MoneySpawner::Instance->SpawnFailMoney();
  });
}

void PipeMovement::GoDownForCharkMoney(float moneyCharkValue) {
  MoveDown([moneyCharkValue] {
    if (MoneySpawner::Instance) MoneySpawner::Instance->SpawnWheelMoney(moneyCharkValue);
  });
}

void PipeMovement::Shake() {
  if (shakeLock) return;
  shakeLock = true;
  // The tween may outlive the pipe, so the callback checks a Ref. Until the tween is killed
  // shakeLock stays set and further calls return at once, so shakes don't stack.
  engine::Ref<PipeMovement> self = this;
  engine::Tweens::Shake(transform(), engine::PoseChannel::Rotation, kShakeSeconds, glm::vec3(kShakeStrength), kShakeVibrato,
                        kShakeRandomness, true)
      .WithEase(engine::Ease::Linear)
      .WhenKilled([self] {
        if (self) self->shakeLock = false;
      });
}
