#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessarin::CrossPromo {

// A min-priority queue of distinct items: the smallest priority comes out first, and items of
// equal priority in the order they were enqueued (an update keeps an item's place in that
// order). Contains, GetPriority, UpdatePriority and Remove find an item through an index, so
// each costs O(1) or O(log n). Not thread-safe: its owner guards it.
template <class T, class Hash = std::hash<T>>
class StablePriorityQueue {
 public:
  // How many items the queue holds, whether it holds none, and whether it holds `item`.
  std::size_t Count() const { return heap_.size(); }
  bool Empty() const { return heap_.empty(); }
  bool Contains(const T& item) const { return positions_.contains(item); }

  // Adds an item that is not in the queue; an item already in it keeps its entry and gets the
  // new priority.
  void Enqueue(T item, float priority) {
    if (Contains(item)) {
      UpdatePriority(item, priority);
      return;
    }
    positions_.emplace(item, heap_.size());
    heap_.push_back({std::move(item), priority, nextSequence_++});
    SiftUp(heap_.size() - 1);
  }

  // The first item, removed; nothing when the queue is empty.
  std::optional<T> Dequeue() {
    if (heap_.empty()) return std::nullopt;
    T item = heap_.front().item;
    RemoveAt(0);
    return item;
  }

  // The item's priority; nothing when it is not in the queue.
  std::optional<float> GetPriority(const T& item) const {
    auto found = positions_.find(item);
    if (found == positions_.end()) return std::nullopt;
    return heap_[found->second].priority;
  }

  // False when the item is not in the queue.
  bool UpdatePriority(const T& item, float priority) {
    auto found = positions_.find(item);
    if (found == positions_.end()) return false;
    const std::size_t at = found->second;
    const float previous = heap_[at].priority;
    heap_[at].priority = priority;
    if (priority < previous) {
      SiftUp(at);
    } else {
      SiftDown(at);
    }
    return true;
  }

  // False when the item is not in the queue.
  bool Remove(const T& item) {
    auto found = positions_.find(item);
    if (found == positions_.end()) return false;
    RemoveAt(found->second);
    return true;
  }

  // Empties the queue.
  void Clear() {
    heap_.clear();
    positions_.clear();
  }

  // The waiting items, in no particular order.
  template <class F>
  void ForEach(F&& visit) const {
    for (const Entry& entry : heap_) visit(entry.item, entry.priority);
  }

 private:
  struct Entry {
    T item;
    float priority;
    std::uint64_t sequence;  // enqueue order, the tie-breaker
  };

  static bool Before(const Entry& a, const Entry& b) {
    return a.priority < b.priority || (a.priority == b.priority && a.sequence < b.sequence);
  }

  void RemoveAt(std::size_t at) {
    positions_.erase(heap_[at].item);
    const std::size_t last = heap_.size() - 1;
    if (at != last) {
      heap_[at] = std::move(heap_[last]);
      positions_[heap_[at].item] = at;
    }
    heap_.pop_back();
    if (at < heap_.size()) {
      SiftUp(at);
      SiftDown(at);
    }
  }

  void Swap(std::size_t a, std::size_t b) {
    std::swap(heap_[a], heap_[b]);
    positions_[heap_[a].item] = a;
    positions_[heap_[b].item] = b;
  }

  void SiftUp(std::size_t at) {
    while (at > 0) {
      const std::size_t parent = (at - 1) / 2;
      if (!Before(heap_[at], heap_[parent])) return;
      Swap(at, parent);
      at = parent;
    }
  }

  void SiftDown(std::size_t at) {
    for (;;) {
      const std::size_t left = 2 * at + 1;
      const std::size_t right = left + 1;
      std::size_t first = at;
      if (left < heap_.size() && Before(heap_[left], heap_[first])) first = left;
      if (right < heap_.size() && Before(heap_[right], heap_[first])) first = right;
      if (first == at) return;
      Swap(at, first);
      at = first;
    }
  }

  std::vector<Entry> heap_;
  std::unordered_map<T, std::size_t, Hash> positions_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace Tessarin::CrossPromo
