/*
 * Subscribes to the engine's log while the service is initialised and hands logged exceptions on
 * as single crash-report messages. The subscription in logMessages_ marks that span. The handler
 * is static and looks the crash-report service up for each exception, so it depends on no member
 * and keeps no pointer that could go stale.
 */
#include "game/services/crashlytics_manager.h"

#include <exception>

#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "framework/utility/thread_utility.h"
#include "game/services/running_service.h"

namespace Halvork {

std::string CrashlyticsManager::CrashMessage(const std::string& message, const std::string& stackTrace) {
  // Without a trace there is no trailing line break: "Boom" stays "Boom", while "Boom" with the
  // trace "at A" becomes two lines.
  return stackTrace.empty() ? message : message + "\n" + stackTrace;
}

void CrashlyticsManager::InitializeService() {
  logMessages_ = engine::Debug::logMessageReceived().Subscribe(&CrashlyticsManager::OnLogMessage);
}

void CrashlyticsManager::DeinitializeService() { logMessages_.Reset(); }

void CrashlyticsManager::OnLogMessage(const std::string& message, const std::string& stackTrace,
                                      engine::LogType type) {
  // The cheap tests come before the service lookup, so ordinary log entries cost next to nothing.
  if (type != engine::LogType::Exception || !Tessarin::Utility::ThreadUtility::IsMainThread()) return;
  const auto crashReports = RunningService<Tessarin::Firebase::IFirebaseCrashlyticsService>();
  if (!crashReports) return;
  // A failure here is logged as an error, which is not forwarded: an exception would come
  // straight back to this handler.
  try {
    crashReports->LogMessage(CrashMessage(message, stackTrace));
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string(kForwardingFailedError) + error.what());
  }
}

}  // namespace Halvork
