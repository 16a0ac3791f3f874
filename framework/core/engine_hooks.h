#pragma once

namespace engine {
class Engine;
}

namespace Tessarin {

// Ties the framework to an engine before it loads its first scene: before the first scene the
// device's locale is read (SystemLocaleProvider); after the first scene's
// objects were created, the calling thread becomes the main thread of the main-thread queue
// and Core is set up (starting itself when configured to); until a frame host runs, the
// engine drains the main-thread queue itself each frame.
void InstallEngineHooks(::engine::Engine& engine);

}  // namespace Tessarin
