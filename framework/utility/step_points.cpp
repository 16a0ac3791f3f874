/*
 * Keeps one process-wide function pointer in an atomic, so no lock is needed; a later SetHandler
 * replaces the earlier handler.
 */
#include "framework/utility/step_points.h"

#include <atomic>

namespace Tessarin::Utility {

namespace {
std::atomic<StepPoints::Handler> handler{nullptr};
}  // namespace

void StepPoints::SetHandler(Handler next) { handler.store(next); }

void StepPoints::Reach(std::string_view point) {
  if (const Handler current = handler.load()) current(point);
}

}  // namespace Tessarin::Utility
