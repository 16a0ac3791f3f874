/*
 * Passes each finished SDK log line to the engine's debug console.
 */
#include "sdk/facade/sdk_log.h"

#include "engine/core/debug.h"

namespace Vexta::Utils {

void Log::Write(std::string_view line) { engine::Debug::Log(line); }

}  // namespace Vexta::Utils
