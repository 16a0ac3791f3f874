#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/utility/to_text.h"

namespace Tessarin::Utility {

// The error of a dependency cycle met by TopologicalSort.
class CyclicDependencyException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ExtensionMethods {
 public:
  // Orders `items` so that every item comes after its dependencies: items are visited in the
  // given order and each one's dependencies (in the order returned) before the item itself, so
  // independent items keep their order. Each item appears once. Meeting an item that is still
  // being visited is a cycle: with `throwOnCycle`, a CyclicDependencyException
  // "Cyclic dependency found on item '<item>'", else that edge is ignored.
  template <class T, class Hash = std::hash<T>>
  static std::vector<T> TopologicalSort(const std::vector<T>& items,
                                        const std::function<std::vector<T>(const T&)>& getDependencies,
                                        bool throwOnCycle = true);

  // A list of the one item.
  template <class T>
  static std::vector<T> Yield(T item) {
    return {std::move(item)};
  }
};

template <class T, class Hash>
std::vector<T> ExtensionMethods::TopologicalSort(const std::vector<T>& items,
                                                 const std::function<std::vector<T>(const T&)>& getDependencies,
                                                 bool throwOnCycle) {
  enum class Mark { InProgress, Done };
  std::unordered_map<T, Mark, Hash> marks;
  std::vector<T> sorted;
  std::function<void(const T&)> visit = [&](const T& item) {
    auto found = marks.find(item);
    if (found != marks.end()) {
      if (found->second == Mark::InProgress && throwOnCycle) {
        throw CyclicDependencyException("Cyclic dependency found on item '" + ToText(item) + "'");
      }
      return;
    }
    marks.emplace(item, Mark::InProgress);
    for (const T& dependency : getDependencies(item)) visit(dependency);
    marks[item] = Mark::Done;
    sorted.push_back(item);
  };
  for (const T& item : items) visit(item);
  return sorted;
}

}  // namespace Tessarin::Utility
