/*
 * Checks the helpers beneath the asset service: names for temporary files, the JSON side file kept
 * beside a cached file, the translation of download codes, and the file operations of the cache.
 * The tests before AssetCacheTest work on strings and numbers alone. The AssetCacheTest cases
 * write real files into the fixture's data folder, hand AssetCache paths relative to it and then
 * look at the disk. An entry is addressed by a base path there: its data lies at the base plus an
 * extension, and version, type and extension lie at the base plus ".meta".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_metadata.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/temporary_file_name.h"
#include "framework/utility/errors.h"
#include "framework/utility/web/file_downloader_status_code.h"
#include "tests/framework/assets/assets_fixture.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin::Assets;
using Codes = AssetsRequestStatusCode;
using FileCodes = Tessarin::Web::FileDownloaderStatusCode;
namespace fs = std::filesystem;

// A name joins the last path segment, without its query and without the part from its last dot, to
// the hash with its sign dropped. The hash covers the whole URL, query included, so banner.png and
// banner.png?v=2 share the stem "banner" but end in 1907270548 and 142011210.
TEST(TemporaryFileNameTest, NamesAreTheLastSegmentCutAtItsLastDotAndTheHash) {
  struct Case {
    std::string url;
    std::int32_t hash;
    std::string name;
  };
  // A trailing slash leaves an empty segment, so that name begins with the underscore. A URL
  // without a slash is itself the segment.
  const Case cases[] = {
      {"https://cdn.example.com/ads/banner.png", 1907270548, "banner_1907270548"},
      {"https://cdn.example.com/ads/banner.png?v=2", 142011210, "banner_142011210"},
      {"http://host/page", 182267030, "page_182267030"},
      {"http://host/archive.tar.gz", -1925728583, "archive.tar_1925728583"},
      {"http://host/dir/", -1585587955, "_1585587955"},
      {"http://host/\u00e9t\u00e9.png", 1421512998, "\u00e9t\u00e9_1421512998"},
      {"http://host/x\U0001F600.gif", 354977614, "x\U0001F600_354977614"},
      {"noslash.txt", -1810255584, "noslash_1810255584"},
      {"", 371857150, "_371857150"},
      // The most negative hash: its absolute value needs more than 32 bits.
      {"http://h/aWaUaIafaHad", -2147483647 - 1, "aWaUaIafaHad_2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(TemporaryFileName::Hash(c.url), c.hash);
    EXPECT_EQ(TemporaryFileName::For(c.url), c.name);
  }
}

// A zero character ends the input of the hash, but it only drops out of the segment. Both URLs
// therefore hash alike, while the stem of the first is "ab" and not "a".
TEST(TemporaryFileNameTest, TheHashStopsAtAZeroUnitAndLongSegmentsAreCut) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded zero; a plain literal converted to std::string would end in
  // front of it.
  EXPECT_EQ(TemporaryFileName::Hash("http://h/a\0b"s), TemporaryFileName::Hash("http://h/a"));
  EXPECT_EQ(TemporaryFileName::For("http://h/a\0b"s).substr(0, 3), "ab_");

  const std::string longName = TemporaryFileName::For("http://h/" + std::string(200, 'x') + ".png");
  // Taking one character more than the limit shows that the underscore follows the cut directly.
  EXPECT_EQ(longName.substr(0, TemporaryFileName::MaxSegmentLength + 1), std::string(TemporaryFileName::MaxSegmentLength, 'x') + "_");
  std::string euros;
  // Each euro sign takes three bytes in UTF-8, so the segment is 120 bytes long, and a cut at an
  // arbitrary byte could split a character.
  for (int i = 0; i < 40; ++i) euros += "\u20ac";
  const std::string cut = TemporaryFileName::For("http://h/" + euros);
  // 32 whole three-byte characters, never a broken one.
  EXPECT_EQ(cut.substr(0, cut.find('_')), euros.substr(0, 96));
}

// The written text is compared byte for byte, so key order and the lack of spaces belong to the
// format. Reading is looser: the key "version" stands in for "fileVersion", and missing text
// fields become empty, but a text without a version is unreadable.
TEST(AssetMetadataTest, TheSideFileTextAndItsReading) {
  const AssetMetadata written{3, "image/png", ".png"};
  EXPECT_EQ(written.ToJson(), R"({"fileVersion":3,"mimeType":"image/png","fileExtension":".png"})");

  const auto read = AssetMetadata::FromJson(written.ToJson());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fileVersion, 3u);
  EXPECT_EQ(read->mimeType, "image/png");
  EXPECT_EQ(read->fileExtension, ".png");
  // Side files of earlier builds.
  const auto earlier = AssetMetadata::FromJson(R"({"version":2,"mimeType":"text/html","fileExtension":".html"})");
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->fileVersion, 2u);
  // This is the largest unsigned 32-bit value; the table below holds the next number, 4294967296,
  // which is refused.
  const auto bare = AssetMetadata::FromJson(R"({"fileVersion":4294967295})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->fileVersion, 4294967295u);
  EXPECT_EQ(bare->fileExtension, "");

  // The extension is appended to the base path to find the data file, so only known extensions may
  // be read. A value such as "/../../secret" would otherwise lead out of the cache folder.
  const std::pair<const char*, const char*> unreadable[] = {
      {"", "empty"},
      {"{\"fileVersion\":", "cut off"},
      {"[1, 2]", "an array"},
      {R"({"mimeType":"image/png"})", "no version"},
      {R"({"fileVersion":-1})", "a negative version"},
      {R"({"fileVersion":4294967296})", "a version past 32 bits"},
      {R"({"fileVersion":"1"})", "a version as text"},
      {R"({"fileVersion":1.5})", "a fractional version"},
      {R"({"fileVersion":1,"fileExtension":"/../../secret"})", "a path as extension"},
      {R"({"fileVersion":1,"fileExtension":".exe"})", "an unknown extension"},
      {R"({"fileVersion":1,"fileExtension":{"a":1}})", "an object as extension"},
  };
  for (const auto& [text, what] : unreadable) {
    SCOPED_TRACE(what);
    std::string problem;
    // A refusal yields an empty result and a reason. The reason is optional, as the calls above
    // leave the pointer out.
    EXPECT_FALSE(AssetMetadata::FromJson(text, &problem));
    EXPECT_FALSE(problem.empty());
  }
}

// The whole content type is compared, so a parameter, capitals or a leading space all give an
// empty extension, and the file is then stored without one. Both spellings of the JPEG type give
// ".jpg".
TEST(AssetMetadataTest, ContentTypesGiveExtensionsOnlyWhenTheyMatchExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"video/mp4", ".mp4"},  {"text/html", ".html"},  {"image/png", ".png"},
      {"image/gif", ".gif"},  {"image/jpg", ".jpg"},   {"image/jpeg", ".jpg"},
      {"image/png; charset=binary", ""}, {"text/html; charset=utf-8", ""}, {"IMAGE/PNG", ""},
      {" image/png", ""},     {"image/webp", ""},      {"", ""},
  };
  for (const auto& [contentType, extension] : cases) {
    EXPECT_EQ(AssetMetadata::ExtensionForContentType(contentType), extension) << contentType;
  }
}

// Several download codes fall together: a timeout becomes UnknownError, and a failed save and an
// existing file both become ResourceSaveFailed. A code outside the known set, such as 402, also
// becomes UnknownError.
TEST(AssetsRequestStatusCodeTest, MessagesAndTheCodesOfFileDownloads) {
  EXPECT_EQ(Codes::GetMessage(Codes::Success), "Loading the resource has loaded successfully.");
  EXPECT_EQ(Codes::GetMessage(Codes::AlreadyDownloading), "Already downloading the assets resource by another request.");
  EXPECT_EQ(Codes::GetMessage(Codes::ClientClosedRequest), "Client closed the request.");
  // An unknown code gives no message at all, not a default text.
  EXPECT_FALSE(Codes::GetMessage(2));
  EXPECT_FALSE(Codes::GetMessage(102));
  const std::pair<int, int> mapped[] = {
      {FileCodes::Success, Codes::Success},
      {FileCodes::UnknownError, Codes::UnknownError},
      {FileCodes::Timeout, Codes::UnknownError},
      {FileCodes::FileSaveFailed, Codes::ResourceSaveFailed},
      {FileCodes::NoSpaceOnDisk, Codes::NoSpaceOnDisk},
      {FileCodes::FileAlreadyExist, Codes::ResourceSaveFailed},
      {FileCodes::BadWebRequest, Codes::BadWebRequest},
      {FileCodes::WebRequestCanceled, Codes::WebRequestCanceled},
      {FileCodes::ServerError, Codes::ServerError},
      {402, Codes::UnknownError},
  };
  for (const auto& [file, asset] : mapped) EXPECT_EQ(Codes::AnalyzeFileDownloaderStatusCode(file), asset) << file;
}

// Sets up and inspects files without going through AssetCache, so a mistake there cannot hide
// itself.
class AssetCacheTest : public framework_testing::FrameworkTest {
 protected:
  // Creates the parent folders first, because std::ofstream does not. The stream is a temporary,
  // so the file is flushed and closed before the next statement reads it.
  void Write(const std::string& relative, const std::string& text = "x") {
    const fs::path path = dataDir.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  bool Exists(const std::string& relative) const { return fs::exists(dataDir.path() / relative); }
};

TEST_F(AssetCacheTest, PathsStayInsideTheCacheFolder) {
  EXPECT_EQ(AssetCache::ResourcePath("icons", ""), "AssetBundles/icons");
  EXPECT_EQ(AssetCache::ResourcePath("icons", "hd"), "AssetBundles/icons/hd");
  EXPECT_EQ(AssetCache::ResourcePath("art/icons", "hd"), "AssetBundles/art/icons/hd");
  // Each of these pairs would climb out of the folder, start at the root or leave an empty or dot
  // segment: "a/../.." ends above its start, and "b//c" has nothing between its slashes.
  for (const auto& [resource, variant] : std::vector<std::pair<std::string, std::string>>{
           {"..", ""}, {"a/../..", ""}, {"", "hd"}, {"/etc", ""}, {"a", ".."}, {"a", "b//c"}, {"a", "."}}) {
    EXPECT_THROW(AssetCache::ResourcePath(resource, variant), Tessarin::ArgumentException) << resource << " " << variant;
  }
  // Leading slashes of a server path are dropped. A path that is refused gives no value here,
  // where ResourcePath throws, and a path of slashes alone has nothing left to name a file.
  EXPECT_EQ(AssetCache::EarlierLayoutPath("//bundles/icons.bin"), "AssetBundles/bundles/icons.bin");
  EXPECT_FALSE(AssetCache::EarlierLayoutPath("../../secret"));
  EXPECT_FALSE(AssetCache::EarlierLayoutPath("/"));
  EXPECT_EQ(AssetCache::TemporaryPath("http://host/page"), "Temp/page_182267030");
}

TEST_F(AssetCacheTest, FilesAreFoundThroughTheirSideFiles) {
  Write("AssetBundles/icons.png", "pixels");
  Write("AssetBundles/icons.meta", AssetMetadata{2, "image/png", ".png"}.ToJson());
  // The base path carries no extension; ".png" comes from the side file.
  EXPECT_EQ(AssetCache::DataPath("AssetBundles/icons"), "AssetBundles/icons.png");
  EXPECT_TRUE(AssetCache::IsComplete("AssetBundles/icons"));
  EXPECT_EQ(AssetCache::Read("AssetBundles/icons").metadata.fileVersion, 2u);
  EXPECT_EQ(AssetCache::Read("AssetBundles/missing").state, AssetCache::Record::State::Missing);
  Write("AssetBundles/broken.meta", "not json");
  EXPECT_EQ(AssetCache::Read("AssetBundles/broken").state, AssetCache::Record::State::Unreadable);
  // Without a readable side file the extension is unknown, so the base path is returned unchanged.
  EXPECT_EQ(AssetCache::DataPath("AssetBundles/broken"), "AssetBundles/broken");

  // Only the final ".meta" is the side file's: a resource named "notes.meta" is kept apart.
  Write("AssetBundles/notes.meta", "the data of a resource named notes.meta");
  Write("AssetBundles/notes.meta.meta", AssetMetadata{1, "", ""}.ToJson());
  // Seen alone, notes.meta could pass for the side file of a resource "notes". As notes.meta.meta
  // lies beside it, it counts as data, and "AssetBundles/notes" is not listed.
  EXPECT_EQ(AssetCache::ListBasePaths("AssetBundles"),
            (std::vector<std::string>{"AssetBundles/broken", "AssetBundles/icons", "AssetBundles/notes.meta"}));

  // A side file is refused when no data file exists for it, so a version is not recorded for a
  // file that is absent.
  EXPECT_THROW(AssetCache::WriteSideFile("AssetBundles/absent", AssetMetadata{1, "image/png", ".png"}),
               Tessarin::InvalidOperationException);
}

TEST_F(AssetCacheTest, DeletingRemovesEmptyFoldersUpToTheCacheFolderOnly) {
  Write("AssetBundles/a/b/c.png");
  Write("AssetBundles/a/b/c.meta", AssetMetadata{1, "image/png", ".png"}.ToJson());
  Write("AssetBundles/a/b/c.gif");  // a data file of an older download
  Write("AssetBundles/a/other");
  // The .gif has to go although the side file names .png: left behind, it would keep folder b from
  // being empty. The climb then stops at a, which still holds "other".
  AssetCache::Delete("AssetBundles/a/b/c", true);
  EXPECT_FALSE(Exists("AssetBundles/a/b"));
  EXPECT_TRUE(Exists("AssetBundles/a/other"));

  // This was the last file, so both a and AssetBundles go, while the data folder above them stays.
  // It also shows that an entry without a side file can be deleted.
  AssetCache::Delete("AssetBundles/a/other", true);
  EXPECT_FALSE(Exists("AssetBundles"));
  EXPECT_TRUE(fs::is_directory(dataDir.path()));

  Write("Temp/page_1");
  Write("Temp/page_1.meta", AssetMetadata{1, "", ""}.ToJson());
  // With false, the folder stays even when its last entry is gone.
  AssetCache::Delete("Temp/page_1", false);
  EXPECT_TRUE(fs::is_directory(dataDir.path() / "Temp"));
}

// A move must clear the target's former data as well. The extension changes from .gif to .png, so
// nothing would overwrite the old file and it would stay beside the new one.
TEST_F(AssetCacheTest, AMoveReplacesWhatIsAtTheTarget) {
  Write("AssetBundles/old/icons.png", "new pixels");
  Write("AssetBundles/old/icons.meta", AssetMetadata{2, "image/png", ".png"}.ToJson());
  Write("AssetBundles/icons.gif", "older pixels");
  Write("AssetBundles/icons.meta", AssetMetadata{1, "image/gif", ".gif"}.ToJson());
  // The metadata is read from the source before the move and decides the extension at the target.
  AssetCache::Move("AssetBundles/old/icons", "AssetBundles/icons", AssetCache::Read("AssetBundles/old/icons").metadata);
  EXPECT_EQ(AssetCache::DataPath("AssetBundles/icons"), "AssetBundles/icons.png");
  EXPECT_FALSE(Exists("AssetBundles/icons.gif"));
  EXPECT_FALSE(Exists("AssetBundles/old"));
  std::ifstream in(dataDir.path() / "AssetBundles/icons.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new pixels");
}

TEST_F(AssetCacheTest, AccessTimesFollowTheClock) {
  Write("Temp/file");
  // A time on a whole second, because SetAccessTime drops fractions and the comparisons below are
  // exact.
  clock->Set(std::chrono::sys_days{std::chrono::year{2025} / 3 / 4} + std::chrono::hours(5));
  AssetCache::MarkAccessed("Temp/file");
  EXPECT_EQ(assets_testing::AccessTime(dataDir.path() / "Temp/file"), clock->UtcNow());
  // Set by the test and not by MarkAccessed, so that LastAccess is checked against the timestamp
  // of the file itself.
  assets_testing::SetAccessTime(dataDir.path() / "Temp/file", clock->UtcNow() - std::chrono::hours(30));
  EXPECT_EQ(AssetCache::LastAccess("Temp/file"), clock->UtcNow() - std::chrono::hours(30));
  EXPECT_FALSE(AssetCache::LastAccess("Temp/none"));
}

}  // namespace
