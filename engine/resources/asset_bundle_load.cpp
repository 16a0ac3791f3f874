/*
 * Carries out one bundle load in steps. The first Advance picks a Source, a folder or an archive,
 * and each step has it read about BytesPerFrame bytes; when the source is finished, its assets
 * become an AssetBundle. Success, failure and Abort all finish in EndWith, which drops the source
 * and sets done_, and nothing is read after that.
 */
#include "engine/resources/asset_bundle_load.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_bundle_archive.h"
#include "engine/resources/asset_load_error.h"

namespace engine {

namespace fs = std::filesystem;

class AssetBundleLoad::Source {
 public:
  virtual ~Source() = default;
  // Reads about `budget` more bytes; true once everything is read.
  virtual bool Read(std::size_t budget) = 0;
  virtual float progress() const = 0;
  virtual std::string bundleName() const = 0;
  virtual AssetBundle::Assets TakeAssets() = 0;
};

namespace {

class ArchiveSource final : public AssetBundleLoad::Source {
 public:
  explicit ArchiveSource(const fs::path& file) : reader_(file) {}
  bool Read(std::size_t budget) override { return reader_.Read(budget); }
  float progress() const override { return reader_.progress(); }
  std::string bundleName() const override { return reader_.bundleName(); }
  AssetBundle::Assets TakeAssets() override { return reader_.TakeAssets(); }

 private:
  AssetBundleArchive::Reader reader_;
};

// Every regular file below the folder, read whole, in name order. Links are not followed,
// so a bundle never reads from outside its folder.
class FolderSource final : public AssetBundleLoad::Source {
 public:
  explicit FolderSource(const fs::path& folder) : folder_(folder) {
    std::error_code error;
    // The error_code overloads stop the walk without throwing, so a listing failure is reported
    // below as an AssetLoadError that names the folder.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
      const std::uint64_t size = it->file_size(error);
      if (error) break;
      files_.push_back({it->path().lexically_relative(folder).generic_string(), size});
      total_ += size;
    }
    if (error) throw AssetLoadError("cannot list the asset bundle folder " + folder.string() + ": " + error.message());
    // Directory iteration has no specified order; sorting makes the reading order repeatable.
    std::sort(files_.begin(), files_.end(), [](const File& a, const File& b) { return a.name < b.name; });
  }

  bool Read(std::size_t budget) override {
    std::uint64_t readNow = 0;
    // A file is read whole once begun, so one larger than the budget still takes a single call.
    while (next_ < files_.size() && readNow < budget) {
      const File& file = files_[next_++];
      std::ifstream in(folder_ / file.name, std::ios::binary);
      if (!in) throw AssetLoadError("cannot read the asset " + (folder_ / file.name).string());
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      readNow += bytes.size();
      // Adds the listed size, not the bytes just read, so the progress still ends at 1 if a file
      // changed after the listing.
      read_ += file.size;
      assets_.emplace(file.name, std::move(bytes));
    }
    return next_ == files_.size();
  }
  float progress() const override { return total_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(read_) / total_); }
  std::string bundleName() const override { return folder_.filename().string(); }
  AssetBundle::Assets TakeAssets() override { return std::move(assets_); }

 private:
  struct File {
    std::string name;
    std::uint64_t size;
  };
  fs::path folder_;
  std::vector<File> files_;
  std::size_t next_ = 0;
  std::uint64_t total_ = 0;
  std::uint64_t read_ = 0;
  AssetBundle::Assets assets_;
};

}  // namespace

AssetBundleLoad::AssetBundleLoad(fs::path path) : path_(std::move(path)) {}

AssetBundleLoad::~AssetBundleLoad() = default;

// Does nothing once the load has ended, so a finished bundle or an earlier error is kept.
void AssetBundleLoad::Abort() {
  if (!done_) EndWith(nullptr, "the load was aborted");
}

bool AssetBundleLoad::Advance() {
  if (done_) return true;
  try {
    if (!source_) {
      std::error_code error;
      // A trailing slash leaves no filename: "data/pieces/" becomes "data/pieces", whose last part
      // names the bundle.
      const fs::path folder = path_.has_filename() ? path_ : path_.parent_path();
      if (fs::is_directory(folder, error)) {
        source_ = std::make_unique<FolderSource>(folder);
      } else {
        // A missing path comes here too, and the reader's constructor throws the error that ends
        // the load.
        source_ = std::make_unique<ArchiveSource>(path_);
      }
    }
    const bool finished = source_->Read(BytesPerFrame);
    progress_ = source_->progress();
    if (finished) {
      auto bundle = std::make_shared<AssetBundle>(source_->bundleName(), source_->TakeAssets());
      EndWith(std::move(bundle), {});
    }
  } catch (const std::exception& error) {
    // Failures of the source end this load with a message instead of escaping into the engine's
    // frame.
    EndWith(nullptr, error.what());
  }
  return done_;
}

// AssetBundleSystem also calls this to replace a success with an error when the name is taken. The
// progress becomes 1 for failures as well.
void AssetBundleLoad::EndWith(std::shared_ptr<AssetBundle> bundle, std::string error) {
  source_.reset();
  done_ = true;
  progress_ = 1;
  bundle_ = std::move(bundle);
  error_ = std::move(error);
}

}  // namespace engine
