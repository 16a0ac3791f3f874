/*
 * Checks which cached files survive the cleaning that the asset service does when it starts. Each
 * test ships a configuration, lays out files under AssetBundles and Temp by hand, starts the core
 * and compares what is left on disk and in the log. The files must be written before Start, since
 * cleaning belongs to the first initialization only. A cached item is a data file plus a ".meta"
 * side file that records its extension, and most cases turn on whether the two match.
 */
#include <gtest/gtest.h>

#include "framework/assets/assets_service.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using namespace assets_testing;
using namespace Tessarin::Assets;

// Three cache paths are legitimate under this configuration: "icon" for the default variant,
// "art/hd" from resource and variant identifier, and "legacy/icon.bin", which follows the server
// path.
constexpr const char* kResources = R"([
  {"identifier": "icon", "defaultVariant": {"serverRelativePath": "legacy/icon.bin"}},
  {"identifier": "art", "variants": [{"identifier": "hd", "serverRelativePath": "art/hd.png"}]}
])";

class CacheCleaningTest : public AssetsTest {};

TEST_F(CacheCleaningTest, TheStartKeepsConfiguredFilesAndRemovesTheRest) {
  Ship(kResources);
  WriteCached("AssetBundles/icon", ".png", 1, "configured, saved with its extension", "image/png");
  WriteCached("AssetBundles/art/hd", "", 1, "configured variant");
  WriteCached("AssetBundles/legacy/icon.bin", "", 1, "the earlier layout, moved on first use");
  WriteCached("AssetBundles/old/thing", ".gif", 1, "no longer configured", "image/gif");
  WriteData("AssetBundles/broken.png", "data of an unreadable side file");
  // The JSON breaks off in the middle, so nothing can be learnt about the data file next to it,
  // and both are removed.
  WriteData("AssetBundles/broken.meta", "{\"fileVersion\":");
  WriteData("AssetBundles/empty.meta", "");
  const auto assets = Start();
  ASSERT_TRUE(assets);
  EXPECT_TRUE(assets->IsInitialized());

  // The list includes folders, so the absence of "AssetBundles/old" shows that a folder emptied by
  // the cleaning goes too.
  EXPECT_EQ(CacheEntries(), (Strings{"AssetBundles", "AssetBundles/art", "AssetBundles/art/hd", "AssetBundles/art/hd.meta",
                                     "AssetBundles/icon.meta", "AssetBundles/icon.png", "AssetBundles/legacy",
                                     "AssetBundles/legacy/icon.bin", "AssetBundles/legacy/icon.bin.meta"}));
  EXPECT_EQ(log.Count(engine::LogType::Log, "Removed undefined assets resource from the cache: AssetBundles/old/thing.gif"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Removed unreadable assets side file from the cache: AssetBundles/broken.meta"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Removed unreadable assets side file from the cache: AssetBundles/empty.meta"), 1);
}

TEST_F(CacheCleaningTest, TheStartRemovesWhatAKilledDownloadLeftBehind) {
  Ship(kResources);
  WriteCached("AssetBundles/icon", ".png", 1, "complete", "image/png");
  // The path is configured, but the side file names ".png" as the extension, so this file without
  // one is not the data it describes.
  WriteData("AssetBundles/icon", "a newer download, renamed but not yet placed");
  WriteData("AssetBundles/art/hd.part", "half a download");
  WriteData("AssetBundles/old/deep/thing.gif", "placed, but killed before its side file");
  WriteCached("Temp/kept_1", "", 1, "complete");
  WriteData("Temp/page_2.html", "placed, but killed while its side file was written");
  // The side file still has its temporary name, so the page next to it counts as having none and
  // goes as well.
  WriteData("Temp/page_2.meta.tmp", "{\"fileVersion\":1");
  WriteData("Temp/video_3.part", "half a download");
  ASSERT_TRUE(Start());

  EXPECT_EQ(CacheEntries(), (Strings{"AssetBundles", "AssetBundles/icon.meta", "AssetBundles/icon.png", "Temp",
                                     "Temp/kept_1", "Temp/kept_1.meta"}));
  // The stray download beside it must neither replace nor alter the complete copy.
  EXPECT_EQ(ReadData("AssetBundles/icon.png"), "complete");
  for (const char* stray : {"AssetBundles/icon", "AssetBundles/art/hd.part", "AssetBundles/old/deep/thing.gif",
                            "Temp/page_2.html", "Temp/page_2.meta.tmp", "Temp/video_3.part"}) {
    EXPECT_EQ(log.Count(engine::LogType::Log, std::string("Removed unfinished assets file from the cache: ") + stray), 1)
        << stray;
  }
}

TEST_F(CacheCleaningTest, TemporaryFilesUnusedForLongerThanTheRetentionAreRemoved) {
  struct Case {
    const char* retention;
    bool sixDaysKept;
    bool eightDaysKept;
    bool clamped = false;
  };
  // Retention is counted in days, and files of six and eight days are tested against it. With no
  // setting the limit lies between the two; 10 keeps both and 5 removes both. The two extreme
  // values are clamped with a warning: the huge one still keeps both files, the negative one still
  // removes both.
  const Case cases[] = {{"", true, false},
                        {R"("temporaryResourcesRetention": 10)", true, true},
                        {R"("temporaryResourcesRetention": 5)", false, false},
                        {R"("temporaryResourcesRetention": 2147483647)", true, true, true},
                        {R"("temporaryResourcesRetention": -3)", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.retention);
    Core::Reset();
    // Without this the service could read the previous case's configuration again instead of the
    // one shipped next.
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Ship("[]", c.retention);
    const auto day = std::chrono::hours(24);
    WriteCached("Temp/six_1", ".png", 1, "png", "image/png");
    // Only the data file's access time is set back, after the file exists; the side file has no
    // say in the age and shares the data file's fate.
    SetLastAccess("Temp/six_1.png", clock->UtcNow() - 6 * day);
    WriteCached("Temp/eight_2", "", 1, "bytes");
    SetLastAccess("Temp/eight_2", clock->UtcNow() - 8 * day);
    // Valid JSON but not an object, so it is unreadable as a side file and goes whatever the
    // retention.
    WriteData("Temp/unreadable_3.meta", "[]");
    // Cleared for each case, so the counts below cover this start alone.
    log.Clear();
    ASSERT_TRUE(Start());

    EXPECT_EQ(Exists("Temp/six_1.png"), c.sixDaysKept);
    EXPECT_EQ(Exists("Temp/six_1.meta"), c.sixDaysKept);
    EXPECT_EQ(Exists("Temp/eight_2"), c.eightDaysKept);
    EXPECT_EQ(Exists("Temp/eight_2.meta"), c.eightDaysKept);
    EXPECT_FALSE(Exists("Temp/unreadable_3.meta"));
    // The folder itself stays, even in the cases that remove everything in it.
    EXPECT_TRUE(fs::is_directory(dataDir.path() / "Temp"));
    EXPECT_EQ(log.Count(engine::LogType::Log, "Removed unused assets temporary file from the cache: Temp/eight_2"),
              c.eightDaysKept ? 0 : 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "CoreAssets/temporaryResourcesRetention"), c.clamped ? 1 : 0);
    // Shuts the core down so that the next case can reset it and start again.
    Core::Deinitialize();
  }
}

TEST_F(CacheCleaningTest, ASecondStartIsRefusedAndCleansNothing) {
  Ship(kResources);
  const auto assets = Start();
  // Written after the first start, so only a second cleaning could remove it; its survival shows
  // that the refused call did nothing.
  WriteCached("AssetBundles/old/thing", "", 1, "no longer configured");
  assets->Initialize();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot initialize service of type"), 1);
  EXPECT_TRUE(Exists("AssetBundles/old/thing"));
  EXPECT_TRUE(assets->IsInitialized());
}

}  // namespace
