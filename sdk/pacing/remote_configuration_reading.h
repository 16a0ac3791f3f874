#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Vexta {

// The remote reading of a pacing mechanism: `read` runs now when the remote configuration has
// loaded, and again after every later successful load, on the main thread and while `owner`
// lives. The returned subscription ends the following; it is empty without a
// remote-configuration service (nothing remote is then ever read).
engine::Subscription FollowRemoteConfiguration(engine::Component& owner, std::function<void()> read);

}  // namespace Vexta
