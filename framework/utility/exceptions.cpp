/*
 * Keeps one process-wide switch that decides whether Exceptions::Throw throws a failure or hands
 * it to Report, which raises the event and then logs. With the switch off Throw returns, so the
 * caller's next lines run although the failure happened.
 */
#include "framework/utility/exceptions.h"

#include <atomic>
#include <string>

#include "engine/core/debug.h"
#include "framework/core/property_tree.h"
#include "framework/logging/log.h"
#include "framework/utility/text_utility.h"

namespace Tessarin::Utility {

namespace {
// Atomic because one thread may read it in Throw while another sets it; starting as true means
// failures before Initialize are thrown.
std::atomic<bool> throwing{true};
}  // namespace

void Exceptions::Initialize(const PropertyTree* diagnosticsTree) {
  std::string value = "true";
  if (diagnosticsTree) {
    if (const auto* property = diagnosticsTree->GetProperty("throwExceptions")) value = property->Value();
  }
  if (TextUtility::EqualsIgnoringCase(value, "true")) {
    throwing = true;
  } else if (TextUtility::EqualsIgnoringCase(value, "false")) {
    throwing = false;
  } else {
    throwing = true;
    Log::WarningFormat("The diagnostics value throwExceptions '{0}' is neither true nor false; exceptions are thrown.",
                       value);
  }
}

bool Exceptions::throwExceptions() { return throwing; }
void Exceptions::SetThrowExceptions(bool on) { throwing = on; }

Exceptions::WouldThrowEvent& Exceptions::WouldThrow() {
  static WouldThrowEvent event;
  return event;
}

void Exceptions::Report(const std::exception& error) {
  WouldThrow().Invoke(error);
  engine::Debug::LogError(std::string("Exception has not been thrown! ") + error.what());
}

}  // namespace Tessarin::Utility
