/*
 * Logs a message the first time this object receives it; repeats stay silent.
 */
#include "app/desktop/display/warn_once.h"

#include "engine/core/debug.h"

namespace desktop {

void WarnOnce::operator()(const std::string& message) {
  if (seen_.insert(message).second) engine::Debug::LogWarning("Display: " + message);
}

}  // namespace desktop
