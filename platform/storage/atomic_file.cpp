/*
 * Writes the text to a ".tmp" sibling, flushes it and renames it over the target. A failure once
 * the sibling is open removes it and throws, with the target untouched. The folder is synced last,
 * so that the rename reaches the disk too.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path, errno);
    }
    // write() may take only part: if 4 of 10 bytes were written, the next turn sends the other 6.
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename happened; only its durability across a power cut is weaker
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::create_directories(folder);
  // In the same folder, because a rename replaces a file atomically only within one file system.
  const std::filesystem::path temporary = path.string() + ".tmp";

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", temporary, errno);
  try {
    WriteAll(fd, contents, temporary);
    // Must precede the rename; otherwise a crash could leave the target's name on incomplete data.
    if (::fsync(fd) != 0) Fail("cannot flush", temporary, errno);
  } catch (...) {
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  if (::close(fd) != 0) {
    // Saved first, as removing the file may overwrite errno.
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail("cannot close", temporary, error);
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::filesystem::filesystem_error("cannot replace", temporary, path, renameError);
  }
  SyncFolder(folder);
}

}  // namespace platform
