/*
 * Lowers the process's file size limit for a scope and then restores it.
 */
#include "tests/support/file_size_limit.h"

#include <system_error>

namespace testing_support {

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &savedSignal_);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limited = saved_;
  // Only the soft limit changes, so the destructor may raise it again without privileges.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  // Limit first: SIGXFSZ would by default end the process.
  setrlimit(RLIMIT_FSIZE, &saved_);
  sigaction(SIGXFSZ, &savedSignal_, nullptr);
}

std::uintmax_t FileSizeLimit::SizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

}  // namespace testing_support
