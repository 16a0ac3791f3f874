#include <gtest/gtest.h>

#include "framework/json/json.h"
#include "framework/utility/errors.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using Serialization::Json::GetJsonFromPropertyTree;
using Serialization::Json::GetPropertyTreeFromJson;

class PropertyTreeTest : public framework_testing::FrameworkTest {};

TEST_F(PropertyTreeTest, PathsReachIntoSubTrees) {
  PropertyTree tree = GetPropertyTreeFromJson(R"({"a":{"b":{"c":"deep"},"v":"1"},"top":"t"})");
  ASSERT_NE(tree.GetProperty("a/b/c"), nullptr);
  EXPECT_EQ(tree.GetProperty("a/b/c")->Value(), "deep");
  // Pointers are compared, so a path and a walk level by level must lead to the same sub-tree and
  // not to copies.
  EXPECT_EQ(tree.GetPropertyTree("a/b"), tree.GetPropertyTree("a")->GetPropertyTree("b"));
  EXPECT_TRUE(tree.ContainsKey("a/v"));
  EXPECT_TRUE(tree.ContainsPropertyTreeKey("a/b"));
  EXPECT_FALSE(tree.ContainsPropertyKey("a/b"));
  EXPECT_FALSE(tree.ContainsKey("a/b/c/d"));
  EXPECT_FALSE(tree.ContainsKey("top/x")) << "a value has no level below it";

  EXPECT_EQ(tree.GetProperty("x/b/c"), nullptr);
  EXPECT_EQ(tree.GetPropertyTree("missing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a missing value or last level is not a warning";
  // Only the sub-tree lookup warns, and only because x, a level on the way, is missing; the value
  // lookup for x/b/c above passed through the same gap silently.
  EXPECT_EQ(tree.GetPropertyTree("x/b"), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Requested path x/b cannot be resolved in property tree "), 1);
}

TEST_F(PropertyTreeTest, GetWithDefaultMakesWhatIsMissing) {
  PropertyTree tree = GetPropertyTreeFromJson(R"({"taken":"v","tree":{}})");
  // The levels "new" and "new/level" are missing as well and are made on the way; the lookup below
  // returns the same pointer, so the value is stored in the tree.
  PropertyTree::Property* made = tree.GetProperty("new/level/key", "fallback");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Value(), "fallback");
  EXPECT_EQ(tree.GetProperty("new/level/key"), made);
  EXPECT_EQ(tree.GetProperty("taken", "other")->Value(), "v") << "an existing value is kept";
  EXPECT_EQ(tree.GetProperty("tree", "x"), nullptr) << "the key is a sub-tree";
  EXPECT_EQ(tree.GetProperty("taken/below", "x"), nullptr) << "a value is in the way";
}

TEST_F(PropertyTreeTest, AddingAtATakenKeyGoesThroughExceptions) {
  PropertyTree tree;
  tree.AddProperty("k", "1");
  tree.AddPropertyTree("t", PropertyTree());
  try {
    tree.AddProperty("k", "2");
    // Reached only when no exception came, so a silent success fails the test.
    FAIL();
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(),
                 "A property with the same key 'k' already exists in the property tree. Consider using "
                 "AddOrUpdateProperty method if you want different behaviour.");
    EXPECT_EQ(error.paramName(), "key");
  }
  EXPECT_THROW(tree.AddProperty("t", "2"), ArgumentException) << "a key is unique across values and sub-trees";
  try {
    tree.AddPropertyTree("k", PropertyTree());
    FAIL();
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(), "A property tree with the same key 'k' already exists in the property tree.");
  }

  // With throwing off, the rejected call logs the error and returns, and the value stays at 1.
  Utility::Exceptions::SetThrowExceptions(false);
  tree.AddProperty("k", "3");
  EXPECT_EQ(tree.GetProperty("k")->Value(), "1");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Exception has not been thrown! A property with the same key 'k'"), 1);

  tree.AddOrUpdateProperty("k", "4");
  tree.AddOrUpdateProperty("path/new", "5");
  // Updating k keeps its place at the front, and the new path is added at the end together with
  // its missing level.
  EXPECT_EQ(GetJsonFromPropertyTree(tree), R"({"k":"4","t":{},"path":{"new":"5"}})");
  EXPECT_TRUE(tree.RemoveProperty("path/new"));
  EXPECT_TRUE(tree.RemovePropertyTree("t"));
  EXPECT_FALSE(tree.RemovePropertyTree("k"));
  // Taking out the last value leaves its parent behind as an empty sub-tree.
  EXPECT_EQ(GetJsonFromPropertyTree(tree), R"({"k":"4","path":{}})");
}

TEST_F(PropertyTreeTest, MergeRules) {
  struct Case {
    const char* what;
    const char* base;
    const char* patch;
    const char* merged;
    bool warns = false;
  };
  const Case cases[] = {
      {"sub-trees merge recursively", R"({"a":{"x":1,"y":2}})", R"({"a":{"x":5}})", R"({"a":{"x":5,"y":2}})"},
      {"new keys are added", R"({"k":true})", R"({"b":"new","t":{"z":1}})", R"({"k":true,"b":"new","t":{"z":1}})"},
      {"a value replaces a value, with its kind", R"({"v":"5"})", R"({"v":5})", R"({"v":5})"},
      {"null replaces a sub-tree", R"({"s":{"u":1}})", R"({"s":null})", R"({"s":null})"},
      {"other values do not replace a sub-tree", R"({"s":{"u":1}})", R"({"s":3})", R"({"s":{"u":1}})", true},
      {"a sub-tree replaces a value", R"({"s":3})", R"({"s":{"u":1}})", R"({"s":{"u":1}})"},
      {"arrays merge by index", R"({"l":[1,2,3]})", R"({"l":[9]})", R"({"l":[9,2,3]})"},
      {"longer arrays grow", R"({"l":[1]})", R"({"l":[7,8]})", R"({"l":[7,8]})"},
  };
  for (const Case& c : cases) {
    // The warnings are counted for each case, so those of the one before must be gone.
    log.Clear();
    PropertyTree tree = GetPropertyTreeFromJson(c.base);
    tree.Update(GetPropertyTreeFromJson(c.patch));
    // Comparing the written text catches a change of kind, such as "5" against 5, which the string
    // value alone would hide.
    EXPECT_EQ(GetJsonFromPropertyTree(tree), c.merged) << c.what;
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "The change from PropertyTree to Property is not supported for values other than 'null'!"),
              c.warns ? 1 : 0)
        << c.what;
  }
}

TEST_F(PropertyTreeTest, MergeRaisesEachChangedValueOnceAfterTheWholeMerge) {
  PropertyTree tree = GetPropertyTreeFromJson(R"({"a":"1","b":"2","sub":{"c":"3"}})");
  std::vector<std::string> seen;
  auto onA = tree.GetProperty("a")->ValueChangedFrom().Subscribe([&](const std::string& from, const std::string& to) {
    // The whole patch is in place when the first event arrives.
    seen.push_back("a:" + from + "->" + to + " c=" + tree.GetProperty("sub/c")->Value());
  });
  auto onB = tree.GetProperty("b")->ValueChanged().Subscribe([&](const std::string&) { seen.push_back("b"); });
  auto onC = tree.GetProperty("sub/c")->ValueChanged().Subscribe([&](const std::string& to) { seen.push_back("c:" + to); });
  int rootChanged = 0;
  int subChanged = 0;
  auto root = tree.ObjectChanged().Subscribe([&] { ++rootChanged; });
  auto sub = tree.GetPropertyTree("sub")->ObjectChanged().Subscribe([&] { ++subChanged; });

  // The patch gives b the value it already has, so b raises nothing. The sub-tree's listener comes
  // before the root's, and it already finds the merged values. Two values change beneath the root,
  // a and sub/c, yet ObjectChanged is raised once for each tree.
  tree.Update(GetPropertyTreeFromJson(R"({"a":"9","b":"2","sub":{"c":"8"}})"));
  EXPECT_EQ(seen, (std::vector<std::string>{"c:8", "a:1->9 c=8"}));
  EXPECT_EQ(rootChanged, 1);
  EXPECT_EQ(subChanged, 1);
}

TEST_F(PropertyTreeTest, CopiesAreDeep) {
  PropertyTree original = GetPropertyTreeFromJson(R"({"a":{"b":1},"l":[1]})");
  PropertyTree copy = original;
  // Setting the text "2" keeps the value's number kind, so it is written without quotes, while the
  // added "x" gets them.
  copy.GetProperty("a/b")->SetValue("2");
  // Array elements are stored under their index, so key "1" adds a second element to a list that
  // holds only index 0.
  copy.GetPropertyTree("l")->AddProperty("1", "x");
  EXPECT_EQ(GetJsonFromPropertyTree(original), R"({"a":{"b":1},"l":[1]})");
  EXPECT_EQ(GetJsonFromPropertyTree(copy), R"({"a":{"b":2},"l":[1,"x"]})");
}

TEST_F(PropertyTreeTest, TreesPutIntoAnotherDocumentStandAlone) {
  PropertyTree target;
  PropertyTree::Property* kept = nullptr;
  PropertyTree* moved = nullptr;
  {
    PropertyTree source = GetPropertyTreeFromJson(R"({"a":{"b":[1,{"c":"x"}]},"v":"w"})");
    target.PutPropertyTree("copied", *source.GetPropertyTree("a"));
    target.PutProperty("value", *source.GetProperty("v"));
    PropertyTree whole = GetPropertyTreeFromJson(R"({"m":{"n":2}})");
    moved = whole.GetPropertyTree("m");
    kept = moved->GetProperty("n");
    PropertyTree& put = target.PutPropertyTree("moved", std::move(whole));
    EXPECT_TRUE(whole.empty());
    EXPECT_EQ(put.GetPropertyTree("m"), moved) << "a whole document moved in is taken over, not copied";
  }
  moved->AddProperty("added", "later");
  EXPECT_EQ(kept->Value(), "2");
  EXPECT_EQ(GetJsonFromPropertyTree(target),
            R"({"value":"w","copied":{"b":[1,{"c":"x"}]},"moved":{"m":{"n":2,"added":"later"}}})");

  PropertyTree out = std::move(*target.GetPropertyTree("copied"));
  EXPECT_TRUE(target.GetPropertyTree("copied")->empty()) << "a level moved out is copied and emptied";
  target = PropertyTree();
  EXPECT_EQ(GetJsonFromPropertyTree(out), R"({"b":[1,{"c":"x"}]})");
}

TEST_F(PropertyTreeTest, ALevelAssignedFromBelowItselfTakesThatContent) {
  PropertyTree tree = GetPropertyTreeFromJson(R"({"a":{"b":{"c":1},"d":2}})");
  PropertyTree* level = tree.GetPropertyTree("a");
  *level = *level->GetPropertyTree("b");
  EXPECT_EQ(GetJsonFromPropertyTree(tree), R"({"a":{"c":1}})");
  tree = *tree.GetPropertyTree("a");
  EXPECT_EQ(GetJsonFromPropertyTree(tree), R"({"c":1})");
}

TEST_F(PropertyTreeTest, NumberKeysMatchOnlyTheirCanonicalSpelling) {
  PropertyTree array = GetPropertyTreeFromJson(R"([1,{"a":2},"x"])");
  std::vector<std::string> keys;
  for (const auto& [key, value] : array.properties()) keys.push_back(std::string(key) + "=" + value->Value());
  for (const auto& [key, child] : array.propertyTrees()) keys.push_back(std::string(key) + "={}");
  EXPECT_EQ(keys, (std::vector<std::string>{"0=1", "2=x", "1={}"}));
  EXPECT_NE(array.properties().Find("2"), nullptr);
  EXPECT_EQ(array.properties().Find("02"), nullptr);
  EXPECT_EQ(array.GetProperty("+2"), nullptr);

  EXPECT_TRUE(array.EraseEntry("1"));
  array.PutProperty("7", "seven");
  array.PutProperty("5", "five");
  EXPECT_EQ(array.GetProperty("2")->Value(), "x") << "keys stay as they were after a removal";
  EXPECT_EQ(GetJsonFromPropertyTree(array), R"([1,"x","five","seven"])");

  PropertyTree object = GetPropertyTreeFromJson(R"({"10":1,"9":2,"007":3})");
  EXPECT_EQ(GetJsonFromPropertyTree(object), R"({"10":1,"9":2,"007":3})");
  EXPECT_EQ(object.GetProperty("007")->Value(), "3");
  EXPECT_EQ(object.GetProperty("7"), nullptr);
}

TEST_F(PropertyTreeTest, LargeLevelsFindEveryKeyAfterChanges) {
  PropertyTree tree;
  for (int i = 0; i < 40; ++i) tree.AddProperty("key" + std::to_string(i), std::to_string(i));
  EXPECT_EQ(tree.GetProperty("key39")->Value(), "39");
  EXPECT_TRUE(tree.RemoveProperty("key5"));
  tree.AddPropertyTree("key40", PropertyTree());
  EXPECT_EQ(tree.GetProperty("key5"), nullptr);
  EXPECT_EQ(tree.GetProperty("key6")->Value(), "6");
  EXPECT_EQ(tree.GetProperty("key39")->Value(), "39");
  EXPECT_NE(tree.GetPropertyTree("key40"), nullptr);
  EXPECT_FALSE(tree.ContainsKey("key41"));
}

}  // namespace
