#include "framework/utility/file_utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "framework/utility/android_streaming_assets.h"
#include "framework/utility/application.h"
#include "framework/utility/errors.h"
#include "framework/utility/step_points.h"

namespace Tessarin::Utility {

namespace fs = std::filesystem;

namespace {

std::string BaseOf(TargetDirectory target) {
  switch (target) {
    case TargetDirectory::DataPath: return Engine::Application::DataPath();
    case TargetDirectory::PersistentDataPath: return Engine::Application::PersistentDataPath();
    case TargetDirectory::Cache: return Engine::Application::TemporaryCachePath();
    case TargetDirectory::StreamingAssets: return Engine::Application::StreamingAssetsPath();
    // Naming Global instead of adding a default case lets a compiler's switch check point out a
    // new target that has no folder here.
    case TargetDirectory::Global: break;
  }
  return {};
}

const char* NameOf(TargetDirectory target) {
  switch (target) {
    case TargetDirectory::DataPath: return "DataPath";
    case TargetDirectory::PersistentDataPath: return "PersistentDataPath";
    case TargetDirectory::Cache: return "Cache";
    case TargetDirectory::StreamingAssets: return "StreamingAssets";
    case TargetDirectory::Global: break;
  }
  return "Global";
}

fs::path Resolve(std::string_view path, TargetDirectory target) {
  return fs::path(FileUtility::GetGlobalPathToFile(path, target));
}

// Used for writing files and creating folders; its twin below serves deleting and moving and
// differs in the message alone.
void RefuseStreamingAssetsWrite(TargetDirectory target) {
  if (target == TargetDirectory::StreamingAssets) {
    throw InvalidOperationException("You can't write to Streaming assets in runtime!");
  }
}

void RefuseStreamingAssetsChange(TargetDirectory target) {
  if (target == TargetDirectory::StreamingAssets) {
    throw InvalidOperationException("You can't modify Streaming Assets in runtime!");
  }
}

// Call it straight after the failing system call: a later call may overwrite errno.
std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// A bare name such as "save.txt" under Global has an empty parent and is refused. Folders that
// already exist are no error for create_directories.
void EnsureParent(const fs::path& file) {
  const fs::path parent = file.parent_path();
  if (parent.empty()) throw IOException("Can't get parent directory of target path " + file.string());
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) throw IOException("Cannot create the folder " + parent.string(), error);
}

void FlushFolder(const fs::path& file) {
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void WriteAtomically(const fs::path& file, const char* data, std::size_t size) {
  EnsureParent(file);
  fs::path temporary = file;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IOException("Cannot write " + temporary.string(), LastError());
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const auto error = LastError();
      ::close(fd);
      ::unlink(temporary.c_str());
      throw IOException("Cannot write " + temporary.string(), error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const auto error = LastError();
    ::unlink(temporary.c_str());
    throw IOException("Cannot write " + temporary.string(), error);
  }
  StepPoints::Reach("FileUtility.TemporaryWritten");
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const auto error = LastError();
    ::unlink(temporary.c_str());
    throw IOException("Cannot replace " + file.string(), error);
  }
  // The rename itself reaches the disk with the folder.
  FlushFolder(file);
}

template <class Container>
Container ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw IOException("Cannot read " + file.string(), std::make_error_code(std::errc::no_such_file_or_directory));
  // The extra parentheses keep this from being parsed as a function declaration. For a byte vector
  // each char converts to its unsigned value, so a char of -1 is stored as 255.
  Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IOException("Cannot read " + file.string(), std::make_error_code(std::errc::io_error));
  return content;
}

// Lists one level, not the folders below. A link counts as what it points to, because the entry
// checks follow links.
std::vector<std::string> Entries(const fs::path& folder, bool directories) {
  std::error_code error;
  std::vector<std::string> names;
  // A failed open or step sets `error` and ends the loop, so the check after it covers both, and a
  // missing folder throws instead of looking empty.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (directories ? it->is_directory() : it->is_regular_file()) names.push_back(it->path().filename().string());
  }
  if (error) throw IOException("Cannot list " + folder.string(), error);
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string FileUtility::GetGlobalPathToFile(std::string_view path, TargetDirectory target) {
  if (target == TargetDirectory::Global) return std::string(path);
  const fs::path relative(path);
  // Works on the text alone, so the path need not exist. "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b", whose first component marks it as climbing out.
  const fs::path normal = relative.lexically_normal();
  const bool escapes = !normal.empty() && (*normal.begin() == "..");
  if (relative.is_absolute() || relative.has_root_name() || escapes) {
    throw ArgumentException("The path '" + std::string(path) + "' is not inside the " + NameOf(target) + " folder.",
                            "path");
  }
  std::string base = BaseOf(target);
  if (path.empty()) return base;
  // The caller's spelling is appended, not the normalized one: "/data" and "saves/a.txt" give
  // "/data/saves/a.txt". An empty base gets no slash, which would otherwise make the result
  // absolute.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(path);
}

// A file system error, such as a folder without access, counts as false; a path that leaves the
// target's folder still throws.
bool FileUtility::FileExists(std::string_view path, TargetDirectory target) {
  std::error_code error;
  return fs::is_regular_file(Resolve(path, target), error);
}

bool FileUtility::DirectoryExists(std::string_view path, TargetDirectory target) {
  std::error_code error;
  return fs::is_directory(Resolve(path, target), error);
}

std::string FileUtility::ReadTextFile(std::string_view path, TargetDirectory target) {
  // Resolved before the Android branch, which does not use the result, so that a path leaving the
  // folder is refused there too.
  const fs::path file = Resolve(path, target);
  if (target == TargetDirectory::StreamingAssets && AndroidStreamingAssets::IsAvailable()) {
    return AndroidStreamingAssets::ReadText(path);
  }
  return ReadWhole<std::string>(file);
}

std::vector<std::uint8_t> FileUtility::ReadBinaryFile(std::string_view path, TargetDirectory target) {
  return ReadWhole<std::vector<std::uint8_t>>(Resolve(path, target));
}

void FileUtility::WriteTextFile(std::string_view path, std::string_view text, TargetDirectory target) {
  RefuseStreamingAssetsWrite(target);
  WriteAtomically(Resolve(path, target), text.data(), text.size());
}

void FileUtility::WriteBinaryFile(std::string_view path, const std::vector<std::uint8_t>& bytes, TargetDirectory target) {
  RefuseStreamingAssetsWrite(target);
  // An empty vector may have a null data(), which is harmless because WriteAtomically does not
  // read from it when the size is 0.
  WriteAtomically(Resolve(path, target), reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void FileUtility::FlushToDisk(const std::string& absolutePath) {
  const int fd = ::open(absolutePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IOException("Cannot flush " + absolutePath, LastError());
  const bool flushed = ::fsync(fd) == 0;
  const auto error = LastError();
  ::close(fd);
  if (!flushed) throw IOException("Cannot flush " + absolutePath, error);
  FlushFolder(absolutePath);
}

bool FileUtility::DeleteFile(std::string_view path, TargetDirectory target) {
  RefuseStreamingAssetsChange(target);
  const fs::path file = Resolve(path, target);
  std::error_code error;
  // remove returns false without an error when nothing is there, so a missing file is a normal
  // result and real failures throw.
  const bool removed = fs::remove(file, error);
  if (error) throw IOException("Cannot delete " + file.string(), error);
  return removed;
}

void FileUtility::MoveFile(std::string_view from, std::string_view to, TargetDirectory target) {
  RefuseStreamingAssetsChange(target);
  const fs::path source = Resolve(from, target);
  const fs::path destination = Resolve(to, target);
  std::error_code error;
  // Checked first because a POSIX rename silently replaces an existing file.
  if (fs::exists(destination, error)) throw IOException("Cannot move file to the occupied path.");
  EnsureParent(destination);
  // Renames without a copying fallback, so a move between two file systems, possible with Global,
  // ends in the exception.
  fs::rename(source, destination, error);
  if (error) throw IOException("Cannot move " + source.string(), error);
}

void FileUtility::CreateDirectory(std::string_view path, TargetDirectory target) {
  RefuseStreamingAssetsWrite(target);
  const fs::path folder = Resolve(path, target);
  std::error_code error;
  // Makes missing parents as well, and a folder that already exists is a success.
  fs::create_directories(folder, error);
  if (error) throw IOException("Cannot create the folder " + folder.string(), error);
}

std::vector<std::string> FileUtility::GetFiles(std::string_view path, TargetDirectory target) {
  return Entries(Resolve(path, target), false);
}

std::vector<std::string> FileUtility::GetDirectories(std::string_view path, TargetDirectory target) {
  return Entries(Resolve(path, target), true);
}

}  // namespace Tessarin::Utility
