/*
 * Loads JSON files from a temporary content folder into typed assets and checks the values, the
 * references between assets and the errors. Loading reads and validates files, and a separate
 * Resolve() then connects references by id, so assets may be loaded in any order before it.
 * Templates, materials and sprites are looked up by name in registries the fixture fills
 * beforehand. Failures are caught as DataError and compared by file, field path and message.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/data/data_error.h"
#include "engine/data/natural_order.h"
#include "engine/rendering/material_registry.h"
#include "engine/rendering/sprite_registry.h"
#include "tests/engine/content_fixture.h"
#include "tests/engine/data/shop_data.h"

using engine::DataError;
using engine::DataSet;
using shop_data::Difficulty;
using shop_data::Item;
using shop_data::Level;

namespace {

// The DataError that `load` throws; the test fails when it throws none.
DataError ErrorOf(const std::function<void()>& load) {
  // Only DataError is caught. Another exception type passes through and fails the test by itself.
  try {
    load();
  } catch (const DataError& error) {
    return error;
  }
  // Records the failure without leaving the function, so a placeholder error has to be returned
  // for the caller's own checks to run on.
  ADD_FAILURE() << "no DataError was thrown";
  return DataError("", "", "none");
}

class DataSetTest : public testing_support::ContentTest {
 protected:
  DataSetTest() {
    engine::Template::Register("Customer", [] { return engine::GameObject::Create("Customer"); });
    engine::SpriteRegistry::RegisterPlaceholder("Icons/Coin", {32, 32}, engine::Color::Yellow());
    // Kept as a member so that a test can compare the loaded level's material with this very
    // object.
    floor = std::make_shared<engine::Material>("Wood");
    engine::MaterialRegistry::Register("Floors/Wood", floor);
    Write("Items/coin.json", R"({"title": "Coin", "price": 1, "icon": "Icons/Coin"})");
    // Leaves out the icon, which is optional and then stays null.
    Write("Items/gem.json", R"({"title": "Gem", "price": 50})");
  }

  std::shared_ptr<engine::Material> floor;
};

TEST_F(DataSetTest, ASetOfAssetsWithReferencesLoadsAndResolves) {
  Write("Levels/Level_1.json", R"({"number": 1, "customer": "Customer", "next": "Level_2",
    "rewards": [{"item": "coin", "amount": 5}, {"item": "gem"}], "difficulty": "Easy",
    "floor": "Floors/Wood", "tint": [1, 0.5, 0], "shelves": [[1, 2], [], [3]], "lit": [true, false], "tutorial": true})");
  // The numbers 1, 2 and 10 are chosen because plain text order would put Level_10 before Level_2.
  Write("Levels/Level_2.json", R"({"number": 2, "customer": null, "timeLimit": 12.5, "next": "Level_10"})");
  Write("Levels/Level_10.json", R"({"number": 10, "customer": "Customer", "next": null, "rewards": [{"item": "gem"}]})");
  // Sits in the same folder but is not JSON. It must be passed over, neither counted nor reported
  // as broken.
  Write("Levels/notes.txt", "not data");

  DataSet data;
  // Levels first: their references to items are checked only when resolving.
  const auto levels = data.LoadFolder<Level>("Levels");
  data.LoadFolder<Item>("Items");
  // Must come after both loads: until then the levels' item and next references are names that
  // have not been looked up.
  data.Resolve();

  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0]->id(), "Level_1");
  EXPECT_EQ(levels[1]->id(), "Level_2");
  EXPECT_EQ(levels[2]->id(), "Level_10");
  EXPECT_EQ(data.All<Level>(), levels);
  EXPECT_EQ(levels[0]->file(), "Levels/Level_1.json");

  const Level& first = *levels[0];
  EXPECT_EQ(first.number, 1);
  // The file gives no timeLimit, so the type's default applies. The same goes for the Normal
  // difficulty of the second level and the amount of 1 for the second reward.
  EXPECT_FLOAT_EQ(first.timeLimit, 30.0f);
  EXPECT_EQ(first.difficulty, Difficulty::Easy);
  EXPECT_EQ(first.customer, engine::Template("Customer"));
  EXPECT_EQ(first.floor, floor);
  // Three channels are enough, and the missing alpha becomes 1.
  EXPECT_EQ(first.tint, engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(first.shelves, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
  EXPECT_EQ(first.lit, (std::vector<bool>{true, false}));
  EXPECT_TRUE(first.tutorial);
  ASSERT_EQ(first.rewards.size(), 2u);
  // The reference leads to the same object Find returns, not to a copy of the item.
  EXPECT_EQ(first.rewards[0].item.get(), data.Find<Item>("coin"));
  EXPECT_EQ(first.rewards[0].item->title, "Coin");
  EXPECT_EQ(first.rewards[0].amount, 5u);
  EXPECT_EQ(first.rewards[1].item->price, 50);
  EXPECT_EQ(first.rewards[1].amount, 1u);
  EXPECT_EQ(first.rewards[0].item->icon, engine::SpriteRegistry::Find("Icons/Coin"));
  EXPECT_EQ(first.rewards[1].item->icon, nullptr);
  ASSERT_TRUE(first.next.has_value());
  EXPECT_EQ(first.next->get(), levels[1]);

  const Level& second = *levels[1];
  EXPECT_FALSE(second.customer);
  EXPECT_FLOAT_EQ(second.timeLimit, 12.5f);
  EXPECT_EQ(second.difficulty, Difficulty::Normal);
  EXPECT_EQ(second.next->get(), levels[2]);
  // For an optional reference null means no value at all, whereas the null customer above gives an
  // empty template.
  EXPECT_FALSE(levels[2]->next.has_value());
  EXPECT_EQ(data.Find<Level>("Level_3"), nullptr);
  // Ids are looked up per type, so a level's id finds nothing among the items.
  EXPECT_EQ(data.Find<Item>("Level_1"), nullptr);
}

TEST_F(DataSetTest, ABrokenFileFailsNamingTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* json;
    const char* fieldPath;
    const char* message;
  };
  // Field paths use dots for members and zero-based indexes for lists: a bad item in the second
  // reward is "rewards[1].item". The path is empty when the document as a whole is at fault.
  // Syntax errors inside a field also report where they occurred.
  const Case cases[] = {
      {"missing field", R"({"customer": null})", "number", "missing"},
      {"mistyped number", R"({"number": "one", "customer": null})", "number", "expected a whole number, found string \"one\""},
      {"fraction for a whole number", R"({"number": 1.5, "customer": null})", "number", "expected a whole number"},
      {"out of range", R"({"number": 3000000000, "customer": null})", "number", "out of range"},
      {"negative for unsigned", R"({"number": 1, "customer": null, "rewards": [{"item": "gem", "amount": -2}]})",
       "rewards[0].amount", "out of range"},
      {"unknown field", R"({"number": 1, "customer": null, "timeLimt": 3})", "timeLimt", "unknown field"},
      {"unknown enum name", R"({"number": 1, "customer": null, "difficulty": "Brutal"})", "difficulty",
       "unknown value \"Brutal\"; expected one of Easy, Normal, Hard"},
      {"nested mistyped", R"({"number": 1, "customer": null, "rewards": [{"item": "gem"}, {"item": 7}]})",
       "rewards[1].item", "expected a name or null, found number 7"},
      {"not a list", R"({"number": 1, "customer": null, "rewards": {"item": "gem"}})", "rewards", "expected a list"},
      {"nested list", R"({"number": 1, "customer": null, "shelves": [[1], [2, "x"]]})", "shelves[1][1]",
       "expected a whole number"},
      {"unknown template", R"({"number": 1, "customer": "Nobody"})", "customer", "no template named \"Nobody\""},
      {"unknown material", R"({"number": 1, "customer": null, "floor": "Floors/Lava"})", "floor",
       "no material named \"Floors/Lava\""},
      {"short colour", R"({"number": 1, "customer": null, "tint": [1, 0]})", "tint", "a list of 3 to 4 numbers"},
      {"colour channel", R"({"number": 1, "customer": null, "tint": [1, 0, "red"]})", "tint[2]", "expected a number"},
      {"boolean", R"({"number": 1, "customer": null, "tutorial": "yes"})", "tutorial", "expected true or false"},
      {"not an object", R"([1, 2])", "", "expected an object, found array"},
      {"invalid JSON", R"({"number": 1,)", "", "not valid JSON"},
      {"a number no double holds", R"({"number": 1, "customer": null, "tint": [1, 0, 1e999]})", "tint[2]",
       "number overflow parsing '1e999'"},
      {"a syntax error deep inside", R"({"number": 1, "rewards": [{"item": "gem"}, {"item": "gem", "amount": -}]})",
       "rewards[1].amount", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the same file for each case, and a new DataSet below keeps one case from
    // affecting the next.
    Write("Levels/Level_1.json", c.json);
    DataSet data;
    // The path is given without its extension, yet the error names the full file with .json.
    const DataError error = ErrorOf([&] { data.LoadFile<Level>("Levels/Level_1"); });
    EXPECT_EQ(error.file(), "Levels/Level_1.json");
    EXPECT_EQ(error.fieldPath(), c.fieldPath);
    const std::string what = error.what();
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
    EXPECT_TRUE(what.starts_with("Levels/Level_1.json: " + std::string(c.fieldPath))) << what;
    // A file that fails adds nothing to the set.
    EXPECT_TRUE(data.All<Level>().empty());
  }
}

TEST_F(DataSetTest, ADanglingReferenceFailsWhenResolvingNamingWhereItIs) {
  Write("Levels/Level_1.json", R"({"number": 1, "customer": null, "rewards": [{"item": "coin"}, {"item": "ruby"}]})");
  DataSet data;
  data.LoadFolder<Item>("Items");
  data.LoadFile<Level>("Levels/Level_1.json");
  // Loading succeeded although "ruby" does not exist. The unknown id comes to light only here, and
  // the error still points to the file and field that hold it.
  const DataError error = ErrorOf([&] { data.Resolve(); });
  EXPECT_EQ(error.file(), "Levels/Level_1.json");
  EXPECT_EQ(error.fieldPath(), "rewards[1].item");
  EXPECT_NE(std::string(error.what()).find("no Item asset has the id \"ruby\""), std::string::npos) << error.what();
  // Once the missing asset is there, resolving succeeds.
  Write("More/ruby.json", R"({"title": "Ruby", "price": 9})");
  // Loaded from a different folder, yet the level finds it, because the id is the bare file name.
  // The level itself needs no reloading after the failed Resolve().
  data.LoadFile<Item>("More/ruby");
  data.Resolve();
  EXPECT_EQ(data.Find<Level>("Level_1")->rewards[1].item->title, "Ruby");
}

TEST_F(DataSetTest, AFolderLoadsWhollyOrNotAtAllAndIdsAreUnique) {
  Write("Levels/Level_1.json", R"({"number": 1, "customer": null})");
  Write("Levels/Level_2.json", R"({"number": "two", "customer": null})");
  DataSet data;
  // The first file is valid, but it is not kept either once the second one fails.
  EXPECT_EQ(ErrorOf([&] { data.LoadFolder<Level>("Levels"); }).file(), "Levels/Level_2.json");
  EXPECT_TRUE(data.All<Level>().empty());

  data.LoadFolder<Item>("Items");
  // Same file name as Items/coin.json and therefore the same id, even though the folder differs.
  // The load is refused and the earlier coin stays.
  Write("Extra/coin.json", R"({"title": "Other coin", "price": 2})");
  const std::string duplicate = ErrorOf([&] { data.LoadFile<Item>("Extra/coin"); }).what();
  EXPECT_NE(duplicate.find("already used by Items/coin.json"), std::string::npos) << duplicate;
  EXPECT_EQ(data.All<Item>().size(), 2u);

  EXPECT_THROW(data.LoadFolder<Item>("Nowhere"), DataError);
  EXPECT_THROW(data.LoadFolder<Item>("../Items"), DataError);
  EXPECT_THROW(data.LoadFile<Item>("Items/none"), DataError);
  std::filesystem::create_directories(content.path() / "Empty");
  // An existing folder without files is no error, unlike the missing folder above.
  EXPECT_TRUE(data.LoadFolder<Item>("Empty").empty());
}

TEST(NaturalOrderTest, NumbersInNamesCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // "x9y" comes before "x10" because 9 is less than 10, and the letter after it is never reached.
  // "Level_02" and "Level_2" have equal values, so the leading zero breaks the tie. Equal names
  // must give false, as sorting needs a strict order.
  const Case cases[] = {
      {"Level_2", "Level_10", true}, {"Level_10", "Level_2", false}, {"Level_2", "Level_2", false},
      {"a", "b", true},              {"a", "a1", true},              {"Level_02", "Level_2", true},
      {"Level_2b", "Level_2a", false}, {"x9y", "x10", true},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
