#include "framework/logging/console_output.h"

#include <cstdio>

namespace Tessarin::FilteredLogger {

void ConsoleOutput::Log(const std::string& message, unsigned, Severity) {
  // One write per line, so lines of concurrent callers never interleave.
  const std::string line = message + '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace Tessarin::FilteredLogger
