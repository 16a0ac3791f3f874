/*
 * Swings a pointer between two edges and turns its position into a money factor. Sweep moves the
 * pointer at the end of a frame, and Update reads it to refresh the factor, the money and both
 * labels. pointerInRotate ties them together: DoMultiplierBarEffect sets it, ClaimButton clears
 * it, and without it neither does any work.
 */
#include "game/piggy_bank/multiplier_bar.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/time.h"

namespace {
constexpr float kEdgeToleranceDegrees = 0.01f;

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
  // pushing acos out of its domain.
  const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = DegreesBetween(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}
}  // namespace

void MultiplierBar::Start() {
  if (Pointer) pointerStartRotation = Pointer->rotation();
  DoMultiplierBarEffect();
}

void MultiplierBar::DoMultiplierBarEffect() {
  if (pointerInRotate) return;
  pointerInRotate = true;
  StartCoroutine(Sweep());
}

engine::Coroutine MultiplierBar::Sweep() {
  while (pointerInRotate) {
    co_await engine::WaitForEndOfFrame();
    // A claim may have come during the wait; the pointer must then stay where it was claimed.
    if (!pointerInRotate) break;
    if (!Pointer) continue;
    const engine::Transform* edge = pointerRotateDirection > 0 ? RightEdge.get() : LeftEdge.get();
    if (!edge) continue;
    if (DegreesBetween(Pointer->rotation(), edge->rotation()) > kEdgeToleranceDegrees) {
      Pointer->SetRotation(RotateTowards(Pointer->rotation(), edge->rotation(), PointerRotateSpeed * engine::Time::deltaTime()));
    } else {
      pointerRotateDirection = -pointerRotateDirection;
    }
  }
}

void MultiplierBar::Update() {
  if (!pointerInRotate) return;
  currentMultiplier = GetResultMultiplier();
  ClaimMoney = currentMultiplier * oldEarnedMoney;
  const std::string label = ClaimText(currentMultiplier);
  if (ClaimTextAd) ClaimTextAd->SetText(label);
  if (ClaimTextFree) ClaimTextFree->SetText(label);
}

float MultiplierBar::GetResultMultiplier() const {
  if (!LeftEdge || !RightEdge || !Pointer) return 1;
  return MultiplierFor(LeftEdge->rotation(), RightEdge->rotation(), Pointer->rotation(), MultiplierBarParts);
}

float MultiplierBar::ClaimButton() {
  if (!pointerInRotate) return 0;
  pointerInRotate = false;
  // Uses the factor of the last Update, so the payout matches the label.
  ClaimMoney = oldEarnedMoney * currentMultiplier;
  return ClaimMoney;
}

float MultiplierBar::MultiplierFor(const glm::quat& left, const glm::quat& right, const glm::quat& pointer,
                                   const std::vector<MultiplierBarPart>& parts) {
  float t = 0;
  // With left z 0.5, right z -0.5 and pointer z 0.25, t = -0.25 / -1 = 0.25. Equal edges would
  // divide by zero, so t stays 0.
  if (left.z != right.z) t = std::clamp((pointer.z - left.z) / (right.z - left.z), 0.0f, 1.0f);
  // Searched from the back, so of two zones meeting at 0.4 the later one wins there.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (part->ResultRange.x <= t && t <= part->ResultRange.y) return part->MultiplierValue;
  }
  return 1;
}

float MultiplierBar::DegreesAtShare(const glm::quat& left, const glm::quat& right, float share) {
  // A turn of a degrees about z has z = sin(a / 2), and the share is linear in z.
  const float z = std::clamp(left.z + share * (right.z - left.z), -1.0f, 1.0f);
  return glm::degrees(2.0f * std::asin(z));
}

std::string MultiplierBar::ClaimText(float multiplier) {
  std::ostringstream text;
  text << "GET " << multiplier << "X";
  return text.str();
}

std::string MultiplierBar::ZoneText(float multiplier) {
  std::ostringstream text;
  text << "x" << multiplier;
  return text.str();
}
