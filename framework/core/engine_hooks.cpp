/*
 * Hooks the framework's start into the engine's loading steps and makes sure the main-thread queue
 * drain exists beforehand.
 */
#include "framework/core/engine_hooks.h"

#include "engine/core/engine.h"
#include "framework/core/core.h"
#include "framework/metadata/system_locale_provider.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin {

void InstallEngineHooks(::engine::Engine& engine) {
  engine.GetSystem<Utility::MainThreadQueueDrain>();
  engine.AddLoadHook(::engine::LoadHook::AfterCodeLoaded, [] { Metadata::SystemLocaleProvider::Initialize(); });
  engine.AddLoadHook(::engine::LoadHook::AfterFirstSceneLoad, [] {
    // Set before Core is touched, because the discarded IsInitialized call sets Core up and may
    // start it.
    Utility::ThreadUtility::SetMainThreadId();
    (void)Core::IsInitialized();
  });
}

}  // namespace Tessarin
