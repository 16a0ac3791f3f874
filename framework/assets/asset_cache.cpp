/*
 * Keeps each cached file on disk as a data file plus a side file that vouches for it. Nothing is
 * held in memory: look-ups read the side file afresh, so the disk alone decides what is cached.
 * Moving takes the data file before the side file, and deleting takes the side file first, so an
 * interruption leaves either data that RemoveStrays clears or a side file that IsComplete rejects.
 * ResourcePath and EarlierLayoutPath check the names they are given; the file operations use their
 * paths as they come.
 */
#include "framework/assets/asset_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/clock.h"
#include "framework/assets/temporary_file_name.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"

namespace Tessarin::Assets {

namespace fs = std::filesystem;
using Utility::FileUtility;
using Utility::TargetDirectory;

namespace {

constexpr const char* kDeleteWarning = "Error while deleting file '{0}', because of I/O Exception.";

// Whether every "/"-separated part is a plain name.
bool IsPlainRelativePath(std::string_view path) {
  // System calls take C strings and stop at a NUL, so a name holding one would reach another file
  // than the one checked here.
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A leading, trailing or doubled "/" shows up as an empty part: "/a", "a/" and "a//b" all
    // fail, while "a/b" passes in two rounds.
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// A file that does not exist is no error to fs::remove, so callers can try names that may not be
// there without causing a warning.
void RemoveFile(const std::string& relativePath) {
  std::error_code error;
  fs::remove(AssetCache::AbsolutePath(relativePath), error);
  if (error) Log::WarningFormat(kDeleteWarning, relativePath);
}

// "AssetBundles/ui/hd" gives "AssetBundles"; a path without "/" is returned whole.
std::string CacheFolderOf(std::string_view relativePath) {
  return std::string(relativePath.substr(0, relativePath.find('/')));
}

// Climbs from the file's folder and stops at the first one that is missing, not empty or cannot be
// removed. For "AssetBundles/ui/hd.png" it tries "AssetBundles/ui", then "AssetBundles", and ends
// there.
void DeleteEmptyParents(std::string_view relativePath) {
  const fs::path root = AssetCache::AbsolutePath(CacheFolderOf(relativePath));
  fs::path folder = fs::path(AssetCache::AbsolutePath(relativePath)).parent_path();
  const std::string rootText = root.lexically_normal().string();
  while (true) {
    const std::string current = folder.lexically_normal().string();
    // For a path without "/" the parent is shorter than the root, so the climb ends here before it
    // touches anything above the cache folder.
    if (current.size() < rootText.size() || current.compare(0, rootText.size(), rootText) != 0) return;
    std::error_code error;
    if (!fs::is_directory(folder, error) || !fs::is_empty(folder, error) || error) return;
    if (!fs::remove(folder, error) || error) return;
    if (current == rootText) return;
    folder = folder.parent_path();
  }
}

}  // namespace

std::string AssetCache::ResourcePath(std::string_view resource, std::string_view variant) {
  std::string path = std::string(ResourcesFolder) + "/" + std::string(resource);
  if (!variant.empty()) path += "/" + std::string(variant);
  // Either identifier may have several parts: "ui/icons" with "hd" gives
  // "AssetBundles/ui/icons/hd". An empty variant means none and adds no part, while an empty
  // resource is refused.
  if (!IsPlainRelativePath(resource) || (!variant.empty() && !IsPlainRelativePath(variant))) {
    throw ArgumentException("The resource \"" + std::string(resource) + "\" with variant \"" + std::string(variant) +
                                "\" names no path inside the assets cache.",
                            "resource");
  }
  return path;
}

std::optional<std::string> AssetCache::EarlierLayoutPath(std::string_view serverRelativePath) {
  while (!serverRelativePath.empty() && serverRelativePath.front() == '/') serverRelativePath.remove_prefix(1);
  // All leading slashes are gone by now, so "//a/b.png" becomes "AssetBundles/a/b.png", and a path
  // of slashes alone is empty and gives nothing.
  if (!IsPlainRelativePath(serverRelativePath)) return std::nullopt;
  return std::string(ResourcesFolder) + "/" + std::string(serverRelativePath);
}

std::string AssetCache::TemporaryPath(std::string_view url) {
  return std::string(TemporaryFolder) + "/" + TemporaryFileName::For(url);
}

std::string AssetCache::SideFilePath(std::string_view basePath) {
  return std::string(basePath) + std::string(AssetMetadata::FileSuffix);
}

AssetCache::Record AssetCache::Read(std::string_view basePath) {
  Record record;
  const std::string sideFile = SideFilePath(basePath);
  if (!FileExists(sideFile)) return record;
  // Set before the read, so that a failed read and a text FromJson refuses both end as Unreadable,
  // distinct from Missing.
  record.state = Record::State::Unreadable;
  std::string text;
  try {
    text = FileUtility::ReadTextFile(sideFile, TargetDirectory::PersistentDataPath);
  } catch (const std::exception& error) {
    record.problem = error.what();
    return record;
  }
  if (auto metadata = AssetMetadata::FromJson(text, &record.problem)) {
    record.state = Record::State::Read;
    record.metadata = std::move(*metadata);
  }
  return record;
}

// The result does not prove that a file is there: a base path without a side file gives the same
// answer as one recorded with no extension.
std::string AssetCache::DataPath(std::string_view basePath) {
  const Record record = Read(basePath);
  return std::string(basePath) + (record.read() ? record.metadata.fileExtension : std::string());
}

bool AssetCache::IsComplete(std::string_view basePath) {
  const Record record = Read(basePath);
  // Joins the path from the record instead of calling DataPath, whose fallback to the bare base
  // path would hide an unreadable side file.
  return record.read() && FileExists(std::string(basePath) + record.metadata.fileExtension);
}

void AssetCache::WriteSideFile(std::string_view basePath, const AssetMetadata& metadata) {
  const std::string dataFile = std::string(basePath) + metadata.fileExtension;
  if (!FileExists(dataFile)) {
    throw InvalidOperationException("Meta file cannot be created for non existing file: \"" + dataFile + "\".");
  }
  FileUtility::WriteTextFile(SideFilePath(basePath), metadata.ToJson(), TargetDirectory::PersistentDataPath);
}

void AssetCache::Delete(std::string_view basePath, bool deleteEmptyParents) {
  const std::string base(basePath);
  // The side file goes first: if the work stops halfway, the data files left behind are unvouched
  // and count as strays, not as a cached file.
  RemoveFile(SideFilePath(base));
  RemoveFile(base);
  // The side file is not consulted for the extension, so this also works when it is missing or
  // broken.
  for (const std::string_view extension : AssetMetadata::KnownExtensions) RemoveFile(base + std::string(extension));
  if (deleteEmptyParents) DeleteEmptyParents(base);
}

// The two base paths must differ, because clearing the target first would otherwise delete the
// source. That clearing also means a move that fails later leaves the target without its earlier
// file.
void AssetCache::Move(std::string_view fromBase, std::string_view toBase, const AssetMetadata& metadata) {
  const std::string& extension = metadata.fileExtension;
  Delete(toBase, false);
  const fs::path target = AbsolutePath(std::string(toBase) + extension);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // Each step runs only while no error is set. The data file moves before its side file, so the
  // target is never vouched for before its data has arrived.
  if (!error) fs::rename(AbsolutePath(std::string(fromBase) + extension), target, error);
  if (!error) fs::rename(AbsolutePath(SideFilePath(fromBase)), AbsolutePath(SideFilePath(toBase)), error);
  if (error) throw IOException("Cannot move " + std::string(fromBase) + " to " + std::string(toBase), error);
  DeleteEmptyParents(fromBase);
}

namespace {

// The path, relative to the persistent folder, of every regular file below `folder` (links are
// not followed).
std::vector<std::string> RegularFilesBelow(std::string_view folder) {
  // A folder that does not exist sets the error at once and gives an empty list; an error during
  // the walk ends it with the files found so far.
  std::vector<std::string> files;
  const fs::path root = AssetCache::AbsolutePath("");
  std::error_code error;
  for (fs::recursive_directory_iterator it(AssetCache::AbsolutePath(folder), fs::directory_options::none, error), end;
       !error && it != end; it.increment(error)) {
    // The link test is needed because is_regular_file follows links and would accept one that
    // points at a file.
    if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
    // Relative to the persistent folder, not to `folder`, so the results can go straight back into
    // the other methods.
    files.push_back(it->path().lexically_relative(root).generic_string());
  }
  return files;
}

}  // namespace

std::vector<std::string> AssetCache::ListBasePaths(std::string_view folder) {
  std::vector<std::string> bases;
  for (std::string relative : RegularFilesBelow(folder)) {
    if (!relative.ends_with(AssetMetadata::FileSuffix)) continue;
    // A data file whose own name ends in ".meta" has a side file of its own.
    if (FileExists(SideFilePath(relative))) continue;
    // "AssetBundles/ui/hd.meta" becomes "AssetBundles/ui/hd". For a data file "x.meta" with the
    // side file "x.meta.meta", only the latter gets here and yields the base path "x.meta".
    relative.resize(relative.size() - AssetMetadata::FileSuffix.size());
    bases.push_back(std::move(relative));
  }
  std::sort(bases.begin(), bases.end());
  return bases;
}

// Works in two passes: it first collects every path a side file vouches for, then removes what is
// not in that set. With ".png" recorded for base path "a", "a.meta" and "a.png" stay and "a.jpg"
// goes.
std::vector<std::string> AssetCache::RemoveStrays(std::string_view folder, bool deleteEmptyParents) {
  std::set<std::string> vouched;
  for (const std::string& base : ListBasePaths(folder)) {
    vouched.insert(SideFilePath(base));
    const Record record = Read(base);
    if (record.read()) {
      vouched.insert(base + record.metadata.fileExtension);
      continue;
    }
    // The extension is unknown here, so the bare base path and every name it could have are kept.
    vouched.insert(base);
    for (const std::string_view extension : AssetMetadata::KnownExtensions) vouched.insert(base + std::string(extension));
  }
  std::vector<std::string> strays;
  for (std::string relative : RegularFilesBelow(folder)) {
    if (!vouched.contains(relative)) strays.push_back(std::move(relative));
  }
  std::sort(strays.begin(), strays.end());
  // Deletion starts only after the walk has ended, so the tree does not change under the iterator.
  // A stray whose deletion merely logged a warning is still in the returned list.
  for (const std::string& stray : strays) {
    RemoveFile(stray);
    if (deleteEmptyParents) DeleteEmptyParents(stray);
  }
  return strays;
}

void AssetCache::MarkAccessed(std::string_view relativePath) {
  const auto now = engine::Clock::Current()->UtcNow().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds);
  // The first entry is the access time, the second the modification time, which UTIME_OMIT leaves
  // as it is.
  const timespec times[2] = {{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())},
                             {0, UTIME_OMIT}};
  ::utimensat(AT_FDCWD, AbsolutePath(relativePath).c_str(), times, 0);
}

std::optional<std::chrono::system_clock::time_point> AssetCache::LastAccess(std::string_view relativePath) {
  struct stat status {};
  if (::stat(AbsolutePath(relativePath).c_str(), &status) != 0) return std::nullopt;
  // A time stamp before 1970 or past what the clock holds (a file set by hand) is clamped, so the
  // retention's arithmetic cannot overflow.
  constexpr auto kLatest =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()) - std::chrono::seconds(1);
  // kLatest is one second short of the clock's maximum to leave room for the nanosecond part added
  // next. A time of -5 seconds becomes 0.
  const auto whole = std::clamp(std::chrono::seconds(status.st_atim.tv_sec), std::chrono::seconds(0), kLatest);
  const auto since = whole + std::chrono::nanoseconds(status.st_atim.tv_nsec);
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

std::string AssetCache::AbsolutePath(std::string_view relativePath) {
  return FileUtility::GetGlobalPathToFile(relativePath, TargetDirectory::PersistentDataPath);
}

bool AssetCache::FileExists(std::string_view relativePath) {
  return FileUtility::FileExists(relativePath, TargetDirectory::PersistentDataPath);
}

}  // namespace Tessarin::Assets
