#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/asset_metadata.h"

namespace Tessarin::Assets {

// The files of the asset cache, by paths relative to the persistent data folder with "/"
// separators. A cached file has a base path B: its side file is B + ".meta" and its data file
// B + the extension the side file records. Every look-up goes through the side file, so a file
// saved with an extension is found again under the same base path.
class AssetCache {
 public:
  static constexpr std::string_view ResourcesFolder = "AssetBundles";
  static constexpr std::string_view TemporaryFolder = "Temp";

  // What the side file of a base path says.
  struct Record {
    enum class State { Missing, Unreadable, Read };
    State state = State::Missing;
    AssetMetadata metadata;
    // Why an unreadable side file cannot be read.
    std::string problem;

    // Whether the side file was read; only then is `metadata` meaningful.
    bool read() const { return state == State::Read; }
  };

  // "AssetBundles/<resource>" or "AssetBundles/<resource>/<variant>". An identifier with an
  // empty, "." or ".." part, or a NUL, would leave the folder: ArgumentException.
  static std::string ResourcePath(std::string_view resource, std::string_view variant);
  // "AssetBundles/" + the server path without its leading "/"; nothing when that path is
  // empty or would leave the folder.
  static std::optional<std::string> EarlierLayoutPath(std::string_view serverRelativePath);
  // "Temp/" + TemporaryFileName::For(url).
  static std::string TemporaryPath(std::string_view url);
  static std::string SideFilePath(std::string_view basePath);

  // Reads the base path's side file; never throws (a missing or broken one is the record's state).
  static Record Read(std::string_view basePath);
  // The base path plus the recorded extension; the base path when the side file cannot be read.
  static std::string DataPath(std::string_view basePath);
  // Whether the side file can be read and the data file it names exists.
  static bool IsComplete(std::string_view basePath);
  // Writes the side file whole (a temporary file renamed over it). The data file it names must
  // exist: InvalidOperationException otherwise; IOException when it cannot be written.
  static void WriteSideFile(std::string_view basePath, const AssetMetadata& metadata);

  // Deletes the side file, the data file and any data file of the base path with another known
  // extension. With `deleteEmptyParents`, then the folders above that became empty, up to and
  // including the cache folder the path lies in, never above it. I/O errors are logged as
  // warnings and the rest goes on.
  static void Delete(std::string_view basePath, bool deleteEmptyParents);
  // Moves the data file and side file of one base path, as `metadata` (its side file, read by
  // the caller) records them, to another, replacing what is there; IOException when the move
  // fails.
  static void Move(std::string_view fromBase, std::string_view toBase, const AssetMetadata& metadata);
  // The base path of every side file below the folder, sorted.
  static std::vector<std::string> ListBasePaths(std::string_view folder);
  // Deletes every regular file below the folder that is neither a side file nor the data file
  // its readable side file names (for an unreadable one, any data file of its base path stays
  // for the caller to judge); with `deleteEmptyParents`, then the folders that became empty.
  // Returns the removed paths, sorted; I/O errors are logged as warnings.
  static std::vector<std::string> RemoveStrays(std::string_view folder, bool deleteEmptyParents);

  // Sets the file's access time to the clock's now: file systems that do not record reads
  // still keep the last use. Failures are ignored.
  static void MarkAccessed(std::string_view relativePath);
  static std::optional<std::chrono::system_clock::time_point> LastAccess(std::string_view relativePath);

  // The path below the persistent data folder, and whether a regular file is there.
  static std::string AbsolutePath(std::string_view relativePath);
  static bool FileExists(std::string_view relativePath);
};

}  // namespace Tessarin::Assets
