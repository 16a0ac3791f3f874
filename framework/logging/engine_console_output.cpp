/*
 * Maps a line's severity to the matching engine console call; Log ignores the priority.
 */
#include "framework/logging/engine_console_output.h"

#include "engine/core/debug.h"

namespace Tessarin::FilteredLogger {

void EngineConsoleOutput::Log(const std::string& message, unsigned, Severity severity) { Write(severity, message); }

void EngineConsoleOutput::Write(Severity severity, const std::string& message) {
  switch (severity) {
    case Severity::Error: engine::Debug::LogError(message); break;
    case Severity::Warning: engine::Debug::LogWarning(message); break;
    case Severity::Info: engine::Debug::Log(message); break;
    // A combined mask such as Warning | Error equals no single case, so it prints nothing.
    default: break;
  }
}

}  // namespace Tessarin::FilteredLogger
