#pragma once

#include <array>
#include <cstdint>
#include <vector>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/states.h"

namespace engine::detail {

// Which layers meet: 32 layers, symmetric, every pair meets unless told otherwise.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;
  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayers; }

  bool Meet(int a, int b) const { return !(ignored_[static_cast<std::size_t>(a)] & Bit(b)); }
  void SetIgnored(int a, int b, bool ignore);

 private:
  static std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }
  std::array<std::uint32_t, kLayers> ignored_{};
};

bool IsDynamic(const BodyState* body);
// Whether two colliders as built meet: different bodies, a body on at least one side, layers
// that meet, and for two solid colliders a dynamic body on at least one side.
bool Meets(const LayerMatrix& layers, const ColliderState& a, const ColliderState& b);
const ObjectTag* TagOf(const btCollisionObject* object);

// Asks our rules before Bullet computes contacts for a pair of objects, and skips pairs where
// nothing moves. While the world sweeps fast bodies it also skips two moving bodies whose
// contacts overlap already (see SweepingWorld).
class RuleDispatcher final : public btCollisionDispatcher {
 public:
  RuleDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& layers);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  // Set by `SweepingWorld` while it sweeps, with the pairs whose contacts it reads; null otherwise.
  void SetSweeping(btOverlappingPairCache* pairs) { sweeping_ = pairs; }

 private:
  bool MovingAndOverlapping(const btCollisionObject* a, const btCollisionObject* b);

  const LayerMatrix& layers_;
  btOverlappingPairCache* sweeping_ = nullptr;
  btManifoldArray manifolds_;  // scratch for MovingAndOverlapping
};

// Keeps pairs that can never meet out of the broadphase. Only rules that change with a rebuild
// belong here (bodies, kinds); layers can change at any time and are checked by the dispatcher.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Installs the check of single colliders inside compound bodies (Bullet takes it globally).
void InstallChildShapeRules();

}  // namespace engine::detail
