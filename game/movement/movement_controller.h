#pragma once

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/tools/touch_input.h"

class MoneyBase;
class Money;
class Reward;

// One finger moves money: a touch picks the piece under it, moving drags it over the drag
// plane, lifting releases it with a flick that follows the last movement. A touch that finds
// no piece may tap the cracked piggy bank.
class MovementController : public engine::Behaviour {
 public:
  static inline engine::Ref<MovementController> Instance;
  // The flick: the last drag step times this, rescaled past kFlickLimit, applied from kFlickMinimum.
  static constexpr float kFlickScale = 50;
  static constexpr float kFlickLimit = 90;
  static constexpr float kFlickRescaled = 100;
  static constexpr float kFlickMinimum = 5;
  static constexpr float kDragStepSeconds = 0.1f;

  engine::Ref<MoneyBase> moneyBase;
  // Kept after a release until the next pick.
  engine::Ref<engine::Rigidbody> rb;
  bool isHolding = false;
  glm::vec3 oldPos{0.0f};
  glm::vec3 curPos{0.0f};
  engine::Ref<engine::Camera> cam;

  // The table's touches: a press picks the resting piece under it (or taps the piggy bank), a move
  // drags it over the drag plane, a release lets it go with the flick's force. Outside play, or
  // with nothing held, they do nothing.
  void OnTouchBegan(const FeskTools::TouchInput& touch);
  void OnTouchMoved(const FeskTools::TouchInput& touch);
  void OnTouchEnded(const FeskTools::TouchInput& touch);
  // True drops the held piece; false does nothing.
  void ToggleMovementLock(bool isLocking);
  Money* GetCurrentMoney() const;
  Reward* GetCurrentReward() const;
  // The force a release adds for a last drag step from `from` to `to`; zero below the minimum.
  static glm::vec3 FlickForce(glm::vec3 from, glm::vec3 to);

  void Awake() override;
  void Start() override;

 private:
  bool CanDrag() const;

  engine::Subscription began_;
  engine::Subscription moved_;
  engine::Subscription ended_;
};
