#pragma once

#include <string>

namespace engine {

// The calling thread's stack, one demangled frame a line, skipping the innermost `skip` frames.
std::string CaptureStackTrace(int skip = 1);

}  // namespace engine
