/*
 * Compares the touches of a step with the pairs remembered from the one before and reports the
 * difference as events. Both lists are sorted by key, so Update walks them in parallel, and the
 * list it builds for the next call is sorted too.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {

PairEvent ContactTracker::ExitOf(const Pair& pair) {
  return {Phase::Exit, Touch{pair.a, pair.b, pair.trigger, {}}, pair.first, pair.second};
}

std::vector<PairEvent> ContactTracker::Update(std::vector<Touch> touches) {
  std::vector<PairEvent> events;
  std::vector<Pair> next;
  next.reserve(touches.size());
  auto old = pairs_.begin();
  auto emitNew = [&](Touch& touch, Phase phase) {
    const OrderKey first = touch.first->key, second = touch.second->key;
    next.push_back({first, second, touch.first, touch.second, touch.trigger});
    events.push_back({phase, std::move(touch), first, second});
  };
  for (Touch& touch : touches) {
    const auto key = std::tie(touch.first->key, touch.second->key);
    // Old pairs with a lower key than this touch have no match left. With old pairs 1, 2, 4 and
    // touches 2, 3, pair 1 exits, 2 stays, 3 enters, and 4 exits in the loop after this one.
    for (; old != pairs_.end() && std::tie(old->first, old->second) < key; ++old) events.push_back(ExitOf(*old));
    if (old != pairs_.end() && std::tie(old->first, old->second) == key) {
      if (old->trigger == touch.trigger) {
        emitNew(touch, Phase::Stay);
      } else {
        // Changing between solid and trigger ends one kind of contact and begins another, so the
        // pair exits with its old kind first.
        events.push_back(ExitOf(*old));
        emitNew(touch, Phase::Enter);
      }
      ++old;
    } else {
      emitNew(touch, Phase::Enter);
    }
  }
  for (; old != pairs_.end(); ++old) events.push_back(ExitOf(*old));
  pairs_ = std::move(next);
  return events;
}

std::vector<PairEvent> ContactTracker::Forget(const ColliderState& collider) {
  std::vector<PairEvent> exits;
  std::erase_if(pairs_, [&](const Pair& pair) {
    if (pair.a != &collider && pair.b != &collider) return false;
    exits.push_back(ExitOf(pair));
    return true;
  });
  return exits;
}

bool ContactTracker::IsCurrent(const PairEvent& event) const {
  const auto key = std::tie(event.firstKey, event.secondKey);
  // The binary search relies on pairs_ being sorted; Update and Forget both keep that order.
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& pair, const auto& k) { return std::tie(pair.first, pair.second) < k; });
  return it != pairs_.end() && std::tie(it->first, it->second) == key && it->trigger == event.touch.trigger;
}

}  // namespace engine::detail
