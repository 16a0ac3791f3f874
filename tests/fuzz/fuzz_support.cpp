/*
 * Turns off the console echo and installs a new logger on the first call; later calls change
 * nothing.
 */
#include "tests/fuzz/fuzz_support.h"

#include <memory>

#include "engine/core/debug.h"
#include "framework/logging/log.h"
#include "framework/logging/logger.h"

namespace fuzz_support {

void Quiet() {
  static const bool done = [] {
    engine::Debug::SetEcho(false);
    Tessarin::Log::UseLogger(std::make_shared<Tessarin::FilteredLogger::Logger>());
    return true;
  }();
  (void)done;
}

}  // namespace fuzz_support
