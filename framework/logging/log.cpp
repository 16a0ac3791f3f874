/*
 * Keeps one process-wide logger behind an atomic shared pointer and hands lines to it, or to the
 * engine console while there is none. Write, CanDisplay, AddConfig and RemoveConfig go through
 * logger(), which builds the logger on first use, while WriteEarly and IsCreated just look at the
 * pointer. A try-lock and two thread-local values keep a build from waiting on, or starting,
 * another one.
 */
#include "framework/logging/log.h"

#include <atomic>
#include <mutex>

#include "framework/logging/engine_console_output.h"
#include "framework/logging/logger.h"

namespace Tessarin {

namespace {

std::atomic<std::shared_ptr<FilteredLogger::Logger>>& current() {
  static std::atomic<std::shared_ptr<FilteredLogger::Logger>> logger;
  return logger;
}

std::mutex& buildMutex() {
  static std::mutex mutex;
  return mutex;
}

// A counter rather than a flag, so that nested CreationDeferral objects hold building off until
// the outermost one ends.
thread_local int deferrals = 0;
// True while this thread runs the Logger constructor. It has to be tested before the lock, because
// try_lock on a std::mutex that the thread already owns is undefined.
thread_local bool buildingHere = false;

}  // namespace

Log::CreationDeferral::CreationDeferral() { ++deferrals; }
Log::CreationDeferral::~CreationDeferral() { --deferrals; }

std::shared_ptr<FilteredLogger::Logger> Log::logger() {
  if (auto existing = current().load()) return existing;
  if (deferrals > 0 || buildingHere) return nullptr;
  // Whoever builds it holds the lock; every other line meanwhile goes to the console,
  // including the builder's own lines from inside the build.
  std::unique_lock lock(buildMutex(), std::try_to_lock);
  if (!lock.owns_lock()) return nullptr;
  // Another thread may have stored a logger between the first load and taking the lock; without
  // this second look it would be replaced by a new one.
  if (auto existing = current().load()) return existing;
  struct BuildingFlag {
    BuildingFlag() { buildingHere = true; }
    ~BuildingFlag() { buildingHere = false; }
  } flag;
  // If the constructor throws, the flag and the lock are released and nothing is stored, so the
  // next call tries again.
  auto built = std::make_shared<FilteredLogger::Logger>(nullptr, true);
  current().store(built);
  return built;
}

bool Log::IsCreated() { return current().load() != nullptr; }

std::shared_ptr<FilteredLogger::Logger> Log::UseLogger(std::shared_ptr<FilteredLogger::Logger> logger) {
  return current().exchange(std::move(logger));
}

void Log::Write(Severity severity, unsigned priority, const engine::Object* context, const std::source_location& site,
                const FilteredLogger::MessageArgs& message) {
  if (auto target = logger()) {
    target->Send(severity, priority, context, site, message);
  } else {
    FilteredLogger::EngineConsoleOutput::Write(severity, message.Render());
  }
}

void Log::WriteEarly(Severity severity, std::string_view message, std::source_location site) {
  if (auto target = current().load()) {
    target->Send(severity, 0, nullptr, site, FilteredLogger::MessageArgs(message));
  } else {
    FilteredLogger::EngineConsoleOutput::Write(severity, std::string(message));
  }
}

bool Log::CanDisplay(Severity severity, unsigned priority, const FilteredLogger::ILoggerOutputConfig* config,
                     const std::source_location& site) {
  auto target = logger();
  // Without a logger no filters apply and lines go to the console.
  if (!target) return severity != Severity::None;
  return config ? target->CanDisplayLog(severity, priority, *config, site)
                : target->CanDisplayLog(severity, priority, site);
}

bool Log::AddConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config) {
  auto target = logger();
  return target && target->AddConfig(config);
}

bool Log::RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config) {
  auto target = logger();
  return target && target->RemoveConfig(config);
}

}  // namespace Tessarin
