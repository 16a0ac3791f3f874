/*
 * Checks how ConfigTools loads the shipped configuration, merges a patch into it and stores that
 * patch for the next run. A permanent patch is kept with a counter-patch, which holds the former
 * values of the keys it touches, or null where there was none. The next patch first puts those
 * values back, so patches replace one another and do not pile up. A test ships a resource with its
 * hash, loads it, applies patches and calls Restart() to read the same files and stored keys
 * afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/core/config_tools.h"
#include "framework/json/json.h"
#include "framework/utility/cryptography_utility.h"
#include "platform/storage/key_value_store.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/gzipped.h"
#include "tests/support/temp_dir.h"

namespace ConfigToolsTests {

// A typed view of the tree's node "n" that counts its update notices, so a test can tell a node
// that was refreshed from one that was left alone.
struct ListNode : Tessarin::Config::ConfigNode {
  std::vector<int> l;
  int notified = 0;
  std::string Key() const override { return "n"; }
  void OnContentExternallyUpdated() override { ++notified; }
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Tessarin::Config::ConfigNode>();
    f.Field("l", &ListNode::l);
  }
};

}  // namespace ConfigToolsTests

namespace {

using namespace Tessarin;
using Config::ConfigTools;
using Serialization::Json::GetJsonFromPropertyTree;
namespace fs = std::filesystem;

// Compares by structure: nlohmann::json objects are equal whatever the order of their keys, while
// the tree's text keeps an order.
nlohmann::json Parsed(const PropertyTree& tree) { return nlohmann::json::parse(GetJsonFromPropertyTree(tree)); }

class ConfigToolsTest : public framework_testing::FrameworkTest {
 protected:
  // The Core folder must exist before Ship() writes into it: an ofstream creates a file but no
  // missing folder, and by default it fails without an exception. `content` is declared last but,
  // as a member, is built before this body runs.
  ConfigToolsTest() {
    fs::create_directories(content.path() / "Core");
    engine::Application::SetContentPath(content.path());
  }

  // Ships `text` as the plain configuration of a build whose hash matches it.
  void Ship(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it. Binary mode keeps the bytes equal to those hashed below.
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << text;
    ConfigTools::OverrideConfigHash(Utility::CryptographyUtility::MD5(text));
  }

  // The next run of the app: the loaded configuration is forgotten, the files and store stay.
  std::shared_ptr<Config::Config> Restart() {
    ConfigTools::ResetConfigCache();
    return ConfigTools::LoadConfig();
  }

  fs::path Data(const char* name) const { return dataDir.path() / name; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string Stored(const char* key) { return platform::KeyValueStore::Default().GetString(key); }
  // A stored patch consists of two files and two store entries; discarding it must clear all four.
  void ExpectNoStoredPatch() const {
    EXPECT_FALSE(fs::exists(Data(ConfigTools::LastPatchFileName)));
    EXPECT_FALSE(fs::exists(Data(ConfigTools::LastCounterPatchFileName)));
    EXPECT_EQ(Stored(ConfigTools::LastPatchIdKey), "");
    EXPECT_EQ(Stored(ConfigTools::PatchedConfigHashKey), "");
  }

  testing_support::TempDir content;
};

TEST_F(ConfigToolsTest, LoadsThePlainResourceAndChecksItAgainstTheBuildHash) {
  Ship(R"({"a":{"b":1}})");
  auto config = ConfigTools::LoadConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":{"b":1}})");
  EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
  EXPECT_TRUE(ConfigTools::IsHashValid());
  EXPECT_EQ(log.Count(engine::LogType::Log, "Loaded local config."), 1);
  EXPECT_EQ(ConfigTools::LoadConfig(), config) << "one live configuration";

  // A well-formed hash that does not fit the file: the configuration still loads but no longer
  // counts as unchanged.
  ConfigTools::OverrideConfigHash("0123456789abcdef0123456789abcdef");
  Restart();
  EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
  // With no hash at all there is nothing to compare with, so the file cannot count as unchanged
  // and the hash itself is reported as not valid.
  ConfigTools::OverrideConfigHash(std::nullopt);
  Restart();
  EXPECT_FALSE(ConfigTools::IsConfigFileUnchanged());
  EXPECT_FALSE(ConfigTools::IsHashValid());
}

TEST_F(ConfigToolsTest, LoadsTheGZipResourceWhenThereIsNoPlainOne) {
  const std::string text = R"({"zipped":[1,2]})";
  const auto bytes = testing_support::GZipped(text);
  std::ofstream(content.path() / "Core" / "compressed_config.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The hash is that of the unpacked text, not of the gzip bytes, so one hash fits either form of
  // the resource.
  ConfigTools::OverrideConfigHash(Utility::CryptographyUtility::MD5(text));
  auto config = ConfigTools::LoadConfig();
  EXPECT_EQ(GetJsonFromPropertyTree(*config), text);
  EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
  EXPECT_EQ(log.Count(engine::LogType::Log, "Loaded local config from compressed file."), 1);
}

TEST_F(ConfigToolsTest, MissingEmptyAndBrokenResources) {
  // A missing or empty resource gives an empty tree and a warning; content that cannot be read
  // logs an error and throws.
  EXPECT_TRUE(ConfigTools::LoadConfig()->empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Local config not found"), 1);

  Ship("");
  EXPECT_TRUE(Restart()->empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Local config is empty"), 1);

  Ship(R"({"a":)");
  EXPECT_THROW(Restart(), Serialization::Json::InvalidJsonFormatException);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Corrupted config file. Check config.json."), 1);

  // The plain file has to go first, since the compressed one is read only when there is no plain
  // one.
  fs::remove(content.path() / "Core" / "config.json");
  std::ofstream(content.path() / "Core" / "compressed_config.bytes") << "not gzip";
  EXPECT_THROW(Restart(), IOException);
  // The log is not cleared in between, so 2 is the JSON failure above plus this one. The text
  // names config.json for the compressed resource too.
  EXPECT_EQ(log.Count(engine::LogType::Error, "Corrupted config file. Check config.json."), 2);
}

// Each step applies a permanent patch; the tree must read the same in the session and after
// a restart with that patch stored.
TEST_F(ConfigToolsTest, PatchSequencesAgreeInTheSessionAndAfterARestart) {
  struct Step {
    const char* patch;
    const char* tree;
  };
  struct Case {
    const char* what;
    const char* shipped;
    std::vector<Step> steps;
  };
  // The first row traced: patch one sets a.x to 5 and adds b, so a.x 1 and "b was absent" are
  // remembered. Patch two puts x back to 1, drops b and sets y to 7. A null inside a patch is
  // different: it is a value that the tree keeps, as in {"s":null}, and does not remove the key.
  const Case cases[] = {
      {"a key dropped by the next patch returns to its shipped value",
       R"({"k":true,"a":{"x":1,"y":2}})",
       {{R"({"a":{"x":5},"b":"new"})", R"({"k":true,"b":"new","a":{"x":5,"y":2}})"},
        {R"({"a":{"y":7}})", R"({"k":true,"a":{"x":1,"y":7}})"}}},
      {"a sub-tree replaced by null comes back",
       R"({"s":{"u":1}})",
       {{R"({"s":null})", R"({"s":null})"}, {R"({"z":1})", R"({"s":{"u":1},"z":1})"}}},
      {"no value of an earlier patch is taken for shipped",
       R"({})",
       {{R"({"n":{"v":1}})", R"({"n":{"v":1}})"}, {R"({"n":{"v":2}})", R"({"n":{"v":2}})"}, {R"({"q":1})", R"({"q":1})"}}},
      {"arrays merge by index and come back whole",
       R"({"l":[1,2,3]})",
       {{R"({"l":[9]})", R"({"l":[9,2,3]})"}, {R"({"m":0})", R"({"l":[1,2,3],"m":0})"}}},
      {"a shipped value under a patched sub-tree",
       R"({"a":5})",
       {{R"({"a":{"x":1}})", R"({"a":{"x":1}})"}, {R"({})", R"({"a":5})"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts with no loaded configuration and no patch files from the row before.
    ConfigTools::ResetConfigCache();
    fs::remove(Data(ConfigTools::LastPatchFileName));
    fs::remove(Data(ConfigTools::LastCounterPatchFileName));
    Ship(c.shipped);
    auto config = ConfigTools::LoadConfig();
    for (const Step& step : c.steps) {
      ConfigTools::ApplyPatch(step.patch, true);
      EXPECT_EQ(Parsed(*config), nlohmann::json::parse(step.tree)) << "session, after " << step.patch;
      EXPECT_EQ(Read(Data(ConfigTools::LastPatchFileName)), step.patch) << "the patch as received";
      EXPECT_EQ(Parsed(*Restart()), nlohmann::json::parse(step.tree)) << "restart, after " << step.patch;
      // Restart() forgot the tree that `config` pointed to; the next step has to check the one
      // that is live now.
      config = ConfigTools::LoadConfig();
    }
  }
  // Counted over all rows, since the log is not cleared between them.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ConfigToolsTest, StoredFilesAndKeysHaveTheirFormat) {
  Ship(R"({"k":true,"a":{"x":1,"y":2},"l":[1,2,3]})");
  ConfigTools::LoadConfig();
  // The odd spacing matters: the file and the MD5 id are made from the text as received, and a
  // rewritten form of the same JSON would differ from both.
  const std::string patch = R"({ "a": {"x": 5}, "b": "new", "l": [9] })";
  ConfigTools::ApplyPatch(patch, true);
  EXPECT_EQ(Read(Data(ConfigTools::LastPatchFileName)), patch);
  // Only what the patch touches is kept: a.x was 1, b did not exist and so is null, and of the
  // list only index 0 was overwritten, so [1] is enough. The untouched a.y does not appear.
  EXPECT_EQ(Read(Data(ConfigTools::LastCounterPatchFileName)), R"({"b":null,"a":{"x":1},"l":[1]})");
  EXPECT_EQ(Stored(ConfigTools::LastPatchIdKey), Utility::CryptographyUtility::MD5(patch));
  // Ties the patch to the build it was applied to; a start that finds another hash discards it.
  EXPECT_EQ(Stored(ConfigTools::PatchedConfigHashKey), *ConfigTools::GetConfigHash());
  EXPECT_FALSE(fs::exists(Data("lastPatch.json.tmp")));
}

TEST_F(ConfigToolsTest, LiveNodesAgreeWithTheTreeAndHearOncePerPatch) {
  Ship(R"({"n":{"l":[1,2,3]}})");
  auto config = ConfigTools::LoadConfig();
  auto node = config->GetDeserializedPropertyTree<ConfigToolsTests::ListNode>("n");
  // `node` is fetched once and updated in place: the same object shows [9,2,3] now and [1,2,3]
  // after the next patch.
  ConfigTools::ApplyPatch(R"({"n":{"l":[9]}})", true);
  EXPECT_EQ(node->l, (std::vector<int>{9, 2, 3}));
  EXPECT_EQ(node->notified, 1);
  ConfigTools::ApplyPatch(R"({"other":1})", true);
  EXPECT_EQ(node->l, (std::vector<int>{1, 2, 3}));
  // That patch does not name n, but putting the first list element back from 9 to 1 changes the
  // node, so it is told.
  EXPECT_EQ(node->notified, 2);
  ConfigTools::ApplyPatch(R"({"other":2})", true);
  EXPECT_EQ(node->notified, 2) << "the node's keys were not touched";
}

TEST_F(ConfigToolsTest, TheSamePatchTwiceIsAppliedOnce) {
  Ship(R"({"a":1})");
  auto config = ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  // Changes the live value by hand so that a second application would show: it would turn the 3
  // into something else.
  config->GetProperty("a")->SetValue("3");
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  EXPECT_EQ(log.Count(engine::LogType::Log, "New patch is identical to currently applied one"), 1);
  EXPECT_EQ(config->GetProperty("a")->Value(), "3") << "the second call changes nothing";
}

TEST_F(ConfigToolsTest, ANewBuildHashDiscardsTheStoredPatch) {
  Ship(R"({"a":1})");
  ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  // Acts as an update of the app: the patch was stored under the former hash, so the restart must
  // drop it.
  ConfigTools::OverrideConfigHash("ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(GetJsonFromPropertyTree(*Restart()), R"({"a":1})");
  ExpectNoStoredPatch();
}

TEST_F(ConfigToolsTest, WithoutABuildHashNoPatchIsKept) {
  Ship(R"({"a":1})");
  // Must follow Ship(), which sets a matching hash.
  ConfigTools::OverrideConfigHash(std::nullopt);
  auto config = ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2,"b":1})", true);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":2,"b":1})");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "for this session only"), 1);
  EXPECT_FALSE(fs::exists(Data(ConfigTools::LastPatchFileName)));
  // The first patch added b and this one does not name it, so b disappears: the values to put back
  // are remembered although no patch file was written.
  ConfigTools::ApplyPatch(R"({"a":3})", true);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":3})") << "the session still puts shipped values back";
  EXPECT_EQ(GetJsonFromPropertyTree(*Restart()), R"({"a":1})");
}

TEST_F(ConfigToolsTest, AMissingCounterPatchRefusesThePatch) {
  Ship(R"({"a":1,"b":1})");
  ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  auto config = Restart();
  // Removed after the restart, so the stored patch is already merged. Without the counter-patch
  // the shipped 1 of a is unknown, and the new patch is refused as a whole: tree and stored file
  // stay as they are.
  fs::remove(Data(ConfigTools::LastCounterPatchFileName));
  ConfigTools::ApplyPatch(R"({"b":2})", true);
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"),
            1);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":2,"b":1})");
  EXPECT_EQ(Read(Data(ConfigTools::LastPatchFileName)), R"({"a":2})");
}

TEST_F(ConfigToolsTest, AnUnwritableFolderStillMergesAndLogs) {
  Ship(R"({"a":1,"b":1})");
  auto config = ConfigTools::LoadConfig();
  // A folder that has the temporary file's name makes the write of the counter-patch fail.
  fs::create_directories(Data("lastCounterPatch.json.tmp"));
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Could not save patch on the disk because of I/O Exception"), 1);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":2,"b":1})");
  // A stored patch without its counter-patch could not be undone after a restart, so neither the
  // patch nor its id is stored here.
  EXPECT_FALSE(fs::exists(Data(ConfigTools::LastPatchFileName)));
  EXPECT_EQ(Stored(ConfigTools::LastPatchIdKey), "");
  ConfigTools::ApplyPatch(R"({"b":2})", true);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":1,"b":2})") << "the unsaved patch's keys still come back";
}

TEST_F(ConfigToolsTest, AFailedPatchWriteLeavesTheStoredPatchCovered) {
  Ship(R"({"a":1,"b":1,"c":1})");
  ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  // Blocks the patch file alone; the counter-patch can still be written.
  fs::create_directories(Data("lastPatch.json.tmp"));
  ConfigTools::ApplyPatch(R"({"b":2})", true);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Could not save patch on the disk"), 1);
  fs::remove(Data("lastPatch.json.tmp"));

  // The old patch is still the stored one, and the counter-patch in place covers it.
  auto config = Restart();
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":2,"b":1,"c":1})");
  // Here a returns to 1 only if the counter-patch on the disk still holds its shipped value after
  // the failed write of the patch for b.
  ConfigTools::ApplyPatch(R"({"c":2})", true);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":1,"b":1,"c":2})");
}

TEST_F(ConfigToolsTest, AStoredPatchThatDoesNotParseIsDiscarded) {
  Ship(R"({"a":1})");
  ConfigTools::LoadConfig();
  ConfigTools::ApplyPatch(R"({"a":2})", true);
  // Opening the stream empties the file, so the whole stored patch becomes broken text while the
  // keys in the store stay as they were.
  std::ofstream(Data(ConfigTools::LastPatchFileName)) << "{broken";
  EXPECT_EQ(GetJsonFromPropertyTree(*Restart()), R"({"a":1})");
  EXPECT_EQ(log.Count(engine::LogType::Error, "The stored configuration patch cannot be read"), 1);
  ExpectNoStoredPatch();
}

TEST_F(ConfigToolsTest, PatchesThatAreNotJsonObjectsChangeNothing) {
  Ship(R"({"a":1})");
  auto config = ConfigTools::LoadConfig();
  // The first text does not parse; the second does, but is an array. Both are refused with the
  // same message, hence the count of 2.
  for (const char* patch : {"{\"a\":", "[1,2]"}) {
    ConfigTools::ApplyPatch(patch, true);
    EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":1})") << patch;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, "Unable to apply patch. Invalid json format. Details in exception:\n"), 2);
  EXPECT_FALSE(fs::exists(Data(ConfigTools::LastPatchFileName)));
}

TEST_F(ConfigToolsTest, ASessionPatchIsNotStored) {
  Ship(R"({"a":1})");
  auto config = ConfigTools::LoadConfig();
  // The flag decides about storing only: the merge into the live tree is the same as for a
  // permanent patch.
  ConfigTools::ApplyPatch(R"({"a":2})", false);
  EXPECT_EQ(GetJsonFromPropertyTree(*config), R"({"a":2})");
  EXPECT_FALSE(fs::exists(Data(ConfigTools::LastPatchFileName)));
  EXPECT_EQ(GetJsonFromPropertyTree(*Restart()), R"({"a":1})");
}

TEST(ThreeWayMergeTest, CounterPatchTakesFirstThenSecondThenNull) {
  using Serialization::Json::GetPropertyTreeFromJson;
  struct Case {
    const char* source;
    const char* first;
    const char* second;
    const char* counter;
  };
  // Row one: a is in `first` and gives 1, b only in `second` and gives 2, c in neither and gives
  // null. The shape follows `source`: list index 1 is absent there and so is left out, as [1,2]
  // gives [1]. A sub-tree found in neither becomes one null, not a tree of nulls, and where one
  // side is a plain value, the value found is taken whole.
  const Case cases[] = {
      {R"({"a":0,"b":0,"c":0})", R"({"a":1})", R"({"a":2,"b":2})", R"({"a":1,"b":2,"c":null})"},
      {R"({"t":{"x":0,"y":0}})", R"({})", R"({"t":{"x":2}})", R"({"t":{"x":2,"y":null}})"},
      {R"({"t":{"x":0}})", R"({})", R"({})", R"({"t":null})"},
      {R"({"s":null})", R"({})", R"({"s":{"u":1}})", R"({"s":{"u":1}})"},
      {R"({"a":{"x":1}})", R"({})", R"({"a":5})", R"({"a":5})"},
      {R"({"l":[0]})", R"({})", R"({"l":[1,2]})", R"({"l":[1]})"},
  };
  for (const Case& c : cases) {
    const PropertyTree first = GetPropertyTreeFromJson(c.first);
    const PropertyTree second = GetPropertyTreeFromJson(c.second);
    EXPECT_EQ(nlohmann::json::parse(GetJsonFromPropertyTree(
                  ConfigTools::ThreeWayMerge(GetPropertyTreeFromJson(c.source), &first, &second))),
              nlohmann::json::parse(c.counter))
        << c.source;
  }
}

}  // namespace
