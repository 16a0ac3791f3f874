/*
 * Checks the topological sort through a wrapper that turns a map of edges into the dependency
 * callback the sort asks for. The first test compares whole output orders for inputs without
 * cycles. The second runs cycles with throwing on and off.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/utility/extension_methods.h"

namespace {

using Tessarin::Utility::CyclicDependencyException;
using Tessarin::Utility::ExtensionMethods;

std::vector<std::string> Sort(const std::vector<std::string>& items, const std::map<std::string, std::vector<std::string>>& edges,
                              bool throwOnCycle = true) {
  return ExtensionMethods::TopologicalSort<std::string>(
      items,
      [&](const std::string& item) {
        auto found = edges.find(item);
        // An item without an entry has no dependencies, so a case lists edges only for the items
        // that have some.
        return found == edges.end() ? std::vector<std::string>{} : found->second;
      },
      throwOnCycle);
}

TEST(TopologicalSortTest, PutsDependenciesFirstAndKeepsTheGivenOrderOtherwise) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    std::map<std::string, std::vector<std::string>> dependencies;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"independent items keep their order", {"c", "a", "b"}, {}, {"c", "a", "b"}},
      {"a dependency moves ahead", {"a", "b", "c"}, {{"a", {"c"}}}, {"c", "a", "b"}},
      {"dependencies in the order returned", {"a", "b", "c"}, {{"a", {"c", "b"}}}, {"c", "b", "a"}},
      {"a chain", {"a", "b", "c"}, {{"a", {"b"}}, {"b", {"c"}}}, {"c", "b", "a"}},
      {"shared dependency once", {"a", "b", "c"}, {{"a", {"c"}}, {"b", {"c"}}}, {"c", "a", "b"}},
      {"dependency outside the list is added", {"a"}, {{"a", {"x"}}}, {"x", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sort(c.items, c.dependencies), c.expected) << c.what;
}

TEST(TopologicalSortTest, CycleThrowsWithTheFirstItemMetAgainOrIsIgnored) {
  // Starting at a, the path goes to b and comes back to a, so a is the item the message has to
  // name.
  const std::map<std::string, std::vector<std::string>> cycle = {{"a", {"b"}}, {"b", {"a"}}};
  try {
    Sort({"a", "b"}, cycle);
    FAIL() << "no cycle reported";
  } catch (const CyclicDependencyException& error) {
    EXPECT_STREQ(error.what(), "Cyclic dependency found on item 'a'");
  }
  // With throwing off, the edge back to a is passed over: b is finished first and a follows it.
  EXPECT_EQ(Sort({"a", "b"}, cycle, false), (std::vector<std::string>{"b", "a"}));
  EXPECT_THROW(Sort({"s"}, {{"s", {"s"}}}), CyclicDependencyException);
}

}  // namespace
