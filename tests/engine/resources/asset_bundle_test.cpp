/*
 * Writes asset bundles as archives or folders, loads them over several frames, and checks their
 * contents, names, errors and progress. BeginLoad returns a load that advances as frames are
 * stepped; once it is done it holds either a bundle or an error text. A loaded bundle is
 * registered under its name, which no second bundle can take until the first is unloaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/rendering/texture2d.h"
#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_bundle_archive.h"
#include "engine/resources/asset_bundle_load.h"
#include "engine/resources/asset_load_error.h"
#include "tests/engine/rendering/test_images.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AssetBundle;
using engine::AssetBundleArchive;
using engine::AssetBundleLoad;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class AssetBundleTest : public testing_support::EngineTest {
 protected:
  // `file` is the name on disk and `name` the one stored inside, under which the bundle is
  // registered; the two need not match.
  fs::path WriteArchive(const std::string& file, const std::string& name, const AssetBundle::Assets& assets) {
    const fs::path path = dataDir.path() / file;
    AssetBundleArchive::Write(path, name, assets);
    return path;
  }
  fs::path WriteRaw(const std::string& file, const std::string& bytes) {
    const fs::path path = dataDir.path() / file;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Steps frames until the load ends; the frames it took.
  int Finish(const AssetBundleLoad& load) {
    int frames = 0;
    // The limit of 100 frames makes a load that never ends fail its checks instead of hanging the
    // test.
    while (!load.isDone() && frames < 100) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AssetBundleTest, AnArchiveLoadsInALaterFrameAndStaysLoaded) {
  const std::string png = testing_support::EncodePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255});
  const auto path = WriteArchive("icons.bundle", "icons", {{"text/readme.txt", Bytes("hello")}, {"red.png", Bytes(png)}});

  const auto load = AssetBundle::BeginLoad(path);
  // BeginLoad does not finish the load itself; even a small bundle needs a frame.
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(Finish(*load), 1);
  ASSERT_TRUE(load->bundle()) << load->error();
  const auto bundle = load->bundle();
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(bundle->name(), "icons");
  EXPECT_TRUE(bundle->isLoaded());
  // The names come back sorted, although the text file was listed first.
  EXPECT_EQ(bundle->assetNames(), (std::vector<std::string>{"red.png", "text/readme.txt"}));
  EXPECT_EQ(bundle->LoadText("text/readme.txt"), "hello");
  // A missing asset gives an empty result, while an asset that is no image throws when loaded as a
  // texture.
  EXPECT_FALSE(bundle->LoadBytes("missing"));
  const auto texture = bundle->LoadTexture("red.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->name(), "red");
  EXPECT_THROW(bundle->LoadTexture("text/readme.txt"), engine::AssetLoadError);
  EXPECT_EQ(AssetBundle::FindLoaded("icons"), bundle);
  EXPECT_EQ(AssetBundle::Loaded().size(), 1u);
}

TEST_F(AssetBundleTest, AFolderLoadsItsFilesByRelativeNameWithoutFollowingLinks) {
  const fs::path folder = dataDir.path() / "level_art";
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "a.txt") << "A";
  std::ofstream(folder / "sub" / "b.txt") << "B";
  std::ofstream(dataDir.path() / "outside.txt") << "secret";
  // The link points to a file outside the folder. Its absence from the names below shows that
  // links are skipped.
  fs::create_symlink(dataDir.path() / "outside.txt", folder / "link.txt");

  const auto load = AssetBundle::BeginLoad(folder);
  EXPECT_EQ(Finish(*load), 1);
  ASSERT_TRUE(load->bundle()) << load->error();
  // A folder has no stored name, so the bundle is called after the folder itself.
  EXPECT_EQ(load->bundle()->name(), "level_art");
  EXPECT_EQ(load->bundle()->assetNames(), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
}

TEST_F(AssetBundleTest, ANameLoadsOnceUntilItsBundleIsUnloaded) {
  // Both archives carry the name "shared" but different text, so the text shows later which one
  // was loaded.
  const auto first = WriteArchive("one.bundle", "shared", {{"x", Bytes("1")}});
  const auto second = WriteArchive("two.bundle", "shared", {{"x", Bytes("2")}});
  const auto loaded = AssetBundle::BeginLoad(first);
  Finish(*loaded);
  ASSERT_TRUE(loaded->bundle());

  const auto refused = AssetBundle::BeginLoad(second);
  Finish(*refused);
  EXPECT_FALSE(refused->bundle());
  EXPECT_NE(refused->error().find("loaded already"), std::string::npos);

  // Unloading empties the bundle and frees its name, even though `loaded` still holds the object.
  loaded->bundle()->Unload();
  EXPECT_FALSE(loaded->bundle()->isLoaded());
  EXPECT_FALSE(loaded->bundle()->Contains("x"));
  EXPECT_FALSE(AssetBundle::FindLoaded("shared"));
  const auto again = AssetBundle::BeginLoad(second);
  Finish(*again);
  ASSERT_TRUE(again->bundle());
  EXPECT_EQ(again->bundle()->LoadText("x"), "2");
}

TEST_F(AssetBundleTest, AMalformedOrMissingArchiveEndsWithoutABundle) {
  std::string valid;
  {
    const auto path = WriteArchive("valid.bundle", "b", {{"x", Bytes("abc")}, {"y", Bytes("d")}});
    std::ifstream in(path, std::ios::binary);
    valid.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string wrongVersion = valid;
  // This byte belongs to the format version, as the expected message shows.
  wrongVersion[4] = 9;
  std::string repeated = valid;
  // The first 'y' in the file is the second asset's name; the bundle name and the first asset hold
  // none. Changing it makes two assets called "x".
  repeated[repeated.find('y')] = 'x';
  std::string tooLong = valid;
  tooLong[valid.find("abc") - 8] = 100;  // the first asset's size
  // Each damaged file is paired with a piece of the error it must cause. Cutting two bytes removes
  // more than the last asset's data, which is the single byte "d".
  const std::pair<std::string, std::string> cases[] = {
      {"PK\x03\x04 not a bundle", "not an asset bundle"},
      {wrongVersion, "format version 9"},
      {valid.substr(0, valid.size() - 2), "ends early"},
      {repeated, "appears twice"},
      {tooLong, "runs past the end"},
      {valid + "extra", "bytes after its last asset"},
  };
  int index = 0;
  for (const auto& [bytes, fragment] : cases) {
    SCOPED_TRACE(fragment);
    const auto load = AssetBundle::BeginLoad(WriteRaw("case" + std::to_string(index++), bytes));
    Finish(*load);
    EXPECT_FALSE(load->bundle());
    EXPECT_NE(load->error().find(fragment), std::string::npos) << load->error();
  }
  const auto missing = AssetBundle::BeginLoad(dataDir.path() / "nothing.bundle");
  Finish(*missing);
  EXPECT_FALSE(missing->bundle());
  EXPECT_FALSE(missing->error().empty());
  // None of the failed loads may leave a bundle registered.
  EXPECT_TRUE(AssetBundle::Loaded().empty());
}

TEST_F(AssetBundleTest, ALargeBundleReportsProgressAndCanBeAborted) {
  AssetBundle::Assets assets;
  // Each part is as large as one frame's share of reading, so the load takes three frames: one
  // stepped below and two counted by Finish.
  for (int i = 0; i < 3; ++i) assets.emplace("part" + std::to_string(i), std::vector<std::uint8_t>(AssetBundleLoad::BytesPerFrame, 7));
  const auto path = WriteArchive("large.bundle", "large", assets);

  const auto complete = AssetBundle::BeginLoad(path);
  Step();
  EXPECT_GT(complete->progress(), 0.0f);
  EXPECT_LT(complete->progress(), 1.0f);
  EXPECT_EQ(Finish(*complete), 2);
  ASSERT_TRUE(complete->bundle());
  // The second load uses the same name and would be refused while this bundle is loaded.
  complete->bundle()->Unload();

  const auto aborted = AssetBundle::BeginLoad(path);
  Step();
  // Aborting ends the load at once without a bundle, and the frames after it must not complete it.
  aborted->Abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_FALSE(aborted->bundle());
  Step(3);
  EXPECT_FALSE(AssetBundle::FindLoaded("large"));
}

}  // namespace
