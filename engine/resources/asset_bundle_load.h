#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AssetBundle;

// One asynchronous load of an asset bundle. The engine advances it at the start of each frame,
// reading up to a fixed number of bytes per frame, so a load begun in one frame ends in a later
// one. It ends with a bundle, or without one and an error: the path cannot be read, the archive
// is malformed, a bundle of the same name is loaded already, or it was aborted.
class AssetBundleLoad {
 public:
  // Bytes read per frame.
  static constexpr std::size_t BytesPerFrame = 1 << 20;

  // A load of `path` that has not begun; AssetBundle::BeginLoad makes one and hands it to the
  // engine, which opens the source on the first frame.
  explicit AssetBundleLoad(std::filesystem::path path);
  ~AssetBundleLoad();
  AssetBundleLoad(const AssetBundleLoad&) = delete;
  AssetBundleLoad& operator=(const AssetBundleLoad&) = delete;

  // The path given, and whether the load has ended, with or without a bundle.
  const std::filesystem::path& path() const { return path_; }
  bool isDone() const { return done_; }
  // From 0 to 1.
  float progress() const { return progress_; }
  // The loaded bundle once done; null when the load failed.
  std::shared_ptr<AssetBundle> bundle() const { return bundle_; }
  // Why the load ended without a bundle.
  const std::string& error() const { return error_; }

  // Ends a running load without a bundle and drops what it had read; an ended load is left as
  // it is.
  void Abort();

  // What a load reads from: a folder or an archive (asset_bundle_load.cpp).
  class Source;

 private:
  friend class AssetBundleSystem;

  // Reads the next part; true once the load has ended.
  bool Advance();
  void EndWith(std::shared_ptr<AssetBundle> bundle, std::string error);

  std::filesystem::path path_;
  std::unique_ptr<Source> source_;
  bool done_ = false;
  float progress_ = 0;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

}  // namespace engine
