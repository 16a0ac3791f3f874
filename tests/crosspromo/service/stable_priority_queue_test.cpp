/*
 * Checks that StablePriorityQueue hands out the smallest priority first and equal priorities in
 * the order of their first enqueue. Two tests use short lists worked out by hand; the third runs a
 * long fixed mix of operations on the queue and on a plain list side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/service/stable_priority_queue.h"

namespace {

using Tessarin::CrossPromo::StablePriorityQueue;

// Empties the queue, as it dequeues until no item is left.
std::vector<std::string> Drain(StablePriorityQueue<std::string>& queue) {
  std::vector<std::string> order;
  while (std::optional<std::string> item = queue.Dequeue()) order.push_back(*item);
  return order;
}

TEST(StablePriorityQueueTest, TheSmallestPriorityComesFirstAndEqualOnesInTheOrderEnqueued) {
  StablePriorityQueue<std::string> queue;
  // The items of priority 1 were enqueued as a, b, c and those of priority 2 as d, e, g, so they
  // come out in that order, with f and its 3 last.
  const std::pair<const char*, float> items[] = {{"d", 2}, {"a", 1}, {"e", 2}, {"b", 1}, {"f", 3}, {"c", 1}, {"g", 2}};
  for (const auto& [item, priority] : items) queue.Enqueue(item, priority);
  EXPECT_EQ(queue.Count(), 7u);
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"a", "b", "c", "d", "e", "g", "f"}));
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Dequeue());
}

TEST(StablePriorityQueueTest, UpdatesAndRemovalsKeepTheOrderOfTheRest) {
  StablePriorityQueue<std::string> queue;
  for (const char* item : {"a", "b", "c", "d", "e"}) queue.Enqueue(item, 2);
  EXPECT_TRUE(queue.UpdatePriority("d", 1));  // ahead of everyone
  EXPECT_TRUE(queue.UpdatePriority("a", 3));  // behind everyone
  EXPECT_TRUE(queue.UpdatePriority("e", 1));  // level with d, which came first
  EXPECT_TRUE(queue.Remove("c"));
  EXPECT_FALSE(queue.Remove("c"));
  EXPECT_FALSE(queue.UpdatePriority("z", 0));
  EXPECT_TRUE(queue.Contains("b"));
  EXPECT_FALSE(queue.Contains("c"));
  EXPECT_EQ(queue.GetPriority("e"), 1.0f);
  EXPECT_EQ(queue.GetPriority("c"), std::nullopt);
  queue.Enqueue("b", 0.5f);  // already waiting: only its priority changes
  EXPECT_EQ(queue.Count(), 4u);
  // At this point b has 0.5, d and e have 1, and a has 3; c was removed. The second Enqueue of b
  // did not add another entry, which is why the count is four.
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"b", "d", "e", "a"}));

  queue.Enqueue("x", 1);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Contains("x"));
}

TEST(StablePriorityQueueTest, ALongMixOfOperationsMatchesASortedList) {
  // Against a plain list kept in order by (priority, first enqueue), over many operations.
  StablePriorityQueue<int> queue;
  struct Entry {
    int item;
    float priority;
    int sequence;
  };
  std::vector<Entry> reference;
  int sequence = 0;
  // A fixed seed makes every run take the same steps, so a failure can be repeated.
  unsigned state = 12345;
  // A linear congruential generator on wrapping unsigned arithmetic. The low bits of such a
  // generator repeat after short periods, so the upper ones are used.
  const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int step = 0; step < 2000; ++step) {
    // With 50 items over 2000 steps, repeated enqueues and removals of absent items both come up.
    const int item = static_cast<int>(next() % 50);
    // The eight priorities run from 0 to 3.5 in halves, which a float holds exactly, so many items
    // tie and comparing them with == is sound.
    const float priority = static_cast<float>(next() % 8) * 0.5f;
    auto found = std::find_if(reference.begin(), reference.end(), [&](const Entry& e) { return e.item == item; });
    switch (next() % 4) {
      case 0:
      case 1:
        queue.Enqueue(item, priority);
        if (found == reference.end()) {
          reference.push_back({item, priority, sequence++});
        } else {
          // The sequence stays as it was: an item whose priority changes keeps its first place
          // among equals. An item that was removed and comes back gets a new sequence.
          found->priority = priority;
        }
        break;
      case 2:
        EXPECT_EQ(queue.Remove(item), found != reference.end());
        if (found != reference.end()) reference.erase(found);
        break;
      case 3: {
        auto first = std::min_element(reference.begin(), reference.end(), [](const Entry& a, const Entry& b) {
          return a.priority < b.priority || (a.priority == b.priority && a.sequence < b.sequence);
        });
        const std::optional<int> dequeued = queue.Dequeue();
        // An assertion that ends the test, because the code below reads first, which is the end of
        // the list when nothing was dequeued.
        ASSERT_EQ(dequeued.has_value(), first != reference.end());
        if (dequeued) {
          EXPECT_EQ(*dequeued, first->item);
          reference.erase(first);
        }
        break;
      }
    }
    ASSERT_EQ(queue.Count(), reference.size());
  }
}

}  // namespace
