#pragma once

#include <functional>

namespace Tessarin {

// Runs `next` at once on the engine's main thread (or when no engine runs); from any other
// thread it is handed to the main-thread queue. The service host continues this way when a
// service or handler reports back from another thread, so all of the host, and every service
// start it makes, stays on the main thread.
void ContinueOnMainThread(std::function<void()> next);

}  // namespace Tessarin
