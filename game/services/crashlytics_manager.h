#pragma once

#include <string>

#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "framework/core/core_service.h"

namespace Halvork {

// Forwards the exceptions the engine logs to crash reports: a framework service the service
// host creates and starts after the crash-report service, found there by its registration
// (RegisterGameServiceTypes).
//
// Each exception logged on the main thread while it runs goes to the crash-report service (when
// there is one) as one message: the exception's text, a line break, its stack trace. Other
// entries of the log, and entries logged on other threads, are not forwarded.
class CrashlyticsManager final : public Tessarin::CoreService {
 public:
  static constexpr const char* kFullName = "Halvork.CrashlyticsManager";
  static constexpr const char* kForwardingFailedError = "CrashlyticsManager: an exception could not be forwarded: ";

  // The one message an exception becomes.
  static std::string CrashMessage(const std::string& message, const std::string& stackTrace);

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  static void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);

  engine::Subscription logMessages_;
};

}  // namespace Halvork
