#pragma once

#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/detail/states.h"

namespace engine::detail {

enum class Phase { Enter, Stay, Exit };

// Two colliders touching in one step. `first` has the lower key; contacts are seen from it.
struct Touch {
  ColliderState* first = nullptr;
  ColliderState* second = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> contacts;
};

struct PairEvent {
  Phase phase = Phase::Enter;
  Touch touch;
  OrderKey firstKey;
  OrderKey secondKey;
};

// Remembers which pairs of colliders touch, and turns each step's touches into enter, stay and
// exit events in key order.
class ContactTracker {
 public:
  // `touches` sorted by (first, second) key, one per pair.
  std::vector<PairEvent> Update(std::vector<Touch> touches);
  // Drops every pair of a collider that leaves physics or changes kind; returns their exits.
  std::vector<PairEvent> Forget(const ColliderState& collider);
  // Whether an enter or stay event still holds: the pair touches as that kind.
  bool IsCurrent(const PairEvent& event) const;

 private:
  struct Pair {
    OrderKey first;
    OrderKey second;
    ColliderState* a;
    ColliderState* b;
    bool trigger;
  };
  static PairEvent ExitOf(const Pair& pair);

  std::vector<Pair> pairs_;  // sorted by (first, second)
};

}  // namespace engine::detail
