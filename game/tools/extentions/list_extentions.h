#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace FeskTools::Extentions {

// Shuffles and random picks over lists, drawn from the engine's random generator.
class ListExtentions {
 public:
  // A new list of the elements ordered by a fresh random 128-bit key each; `list` keeps its
  // order.
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& list) {
    std::vector<std::pair<std::array<std::uint64_t, 2>, std::size_t>> keyed;
    keyed.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(engine::Random::Key128(), i);
    std::ranges::stable_sort(keyed, {}, &decltype(keyed)::value_type::first);
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    for (const auto& entry : keyed) shuffled.push_back(list[entry.second]);
    return shuffled;
  }

  // Shuffles `list` in place (Fisher-Yates, from the end) and returns the same permutation
  // applied to 0 ... count - 1: element i of the result is the old index now at i.
  template <class T>
  static std::vector<int> ShuffleInt(std::vector<T>& list) {
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
      std::swap(list[n - 1], list[k]);
      std::swap(order[n - 1], order[k]);
    }
    return order;
  }

  // Reorders `list` in place: element i becomes the old element shuffleList[i]. The order must
  // be a permutation of the list's indices; std::invalid_argument otherwise.
  template <class T>
  static void ShuffleWithGivenArray(std::vector<T>& list, const std::vector<int>& shuffleList) {
    if (shuffleList.size() != list.size()) throw std::invalid_argument("the order has another length than the list");
    std::vector<bool> used(list.size(), false);
    for (const int index : shuffleList) {
      if (index < 0 || static_cast<std::size_t>(index) >= list.size() || used[static_cast<std::size_t>(index)]) {
        throw std::invalid_argument("the order is not a permutation of the list's indices");
      }
      used[static_cast<std::size_t>(index)] = true;
    }
    std::vector<T> old = std::move(list);
    list.clear();
    list.reserve(old.size());
    for (const int index : shuffleList) list.push_back(std::move(old[static_cast<std::size_t>(index)]));
  }

  // A uniform element; std::out_of_range for an empty list.
  template <class T>
  static const T& RandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("a random item of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // std::out_of_range for an empty list.
  template <class T>
  static const T& LastItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("the last item of an empty list");
    return list.back();
  }
};

}  // namespace FeskTools::Extentions
