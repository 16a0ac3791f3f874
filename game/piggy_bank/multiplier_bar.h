#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

// One zone of the bar: the share of the sweep it covers (both ends inclusive) and its factor.
struct MultiplierBarPart {
  glm::vec2 ResultRange{0.0f};
  float MultiplierValue = 1;
};

// The swinging pointer over the bar of multiplier zones. It sweeps between its two edges from
// its first frame until claimed; the zone under it multiplies the money on offer, and both
// claim buttons read "GET <multiplier>X".
class MultiplierBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> LeftEdge;
  engine::Ref<engine::Transform> RightEdge;
  engine::Ref<engine::Transform> Pointer;
  glm::quat pointerStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool pointerInRotate = false;
  // Degrees per second.
  float PointerRotateSpeed = 1;
  // +1 toward the right edge, -1 toward the left one.
  int pointerRotateDirection = -1;
  std::vector<MultiplierBarPart> MultiplierBarParts;
  float ClaimMoney = 0;
  engine::Ref<engine::Text> ClaimTextAd;
  engine::Ref<engine::Text> ClaimTextFree;
  float currentMultiplier = 1;
  // The money to multiply, set by the owning panel.
  float oldEarnedMoney = 0;

  // Starts the pointer's sweep between the two edges; a sweep already running goes on alone.
  void DoMultiplierBarEffect();
  // The factor of the zone under the pointer now; 1 while an edge or the pointer is missing.
  float GetResultMultiplier() const;
  // Stops the pointer and answers the multiplied money; 0 once the bar has been claimed.
  float ClaimButton();

  // The zone factor for the pointer between the edges, read from the z components of the
  // three rotations: the last zone containing the share wins, none gives 1.
  static float MultiplierFor(const glm::quat& left, const glm::quat& right, const glm::quat& pointer,
                             const std::vector<MultiplierBarPart>& parts);
  // The pointer's turn about z, in degrees, that reads `share` between edges turned about z
  // alone: where a zone boundary lies for the pointer, so a bar can be drawn as it pays.
  static float DegreesAtShare(const glm::quat& left, const glm::quat& right, float share);
  // "GET 1.5X".
  static std::string ClaimText(float multiplier);
  // "x1.5": the label of a zone on the bar.
  static std::string ZoneText(float multiplier);

  void Start() override;
  void Update() override;

 private:
  engine::Coroutine Sweep();
};
