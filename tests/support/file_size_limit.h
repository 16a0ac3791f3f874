#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>

namespace testing_support {

// While it lives, no file of this process may grow past `bytes`: a write past the limit fails
// as on a full disk (the signal such a write raises is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // The size of the file now, 0 when there is none: as a limit, the file cannot grow.
  static std::uintmax_t SizeOf(const std::filesystem::path& file);

 private:
  rlimit saved_{};
  struct sigaction savedSignal_ {};
};

}  // namespace testing_support
