#pragma once

#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

// Completes (with true) once `seconds` of unscaled frame time have passed; a wait that cannot
// be started (no engine) never completes, and its waiter is dropped without resuming.
Utility::Task<bool> DelayRealtime(double seconds);

}  // namespace Tessarin::CrossPromo
