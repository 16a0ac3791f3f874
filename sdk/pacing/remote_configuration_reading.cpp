/*
 * Runs a reader once for a configuration that is already loaded and again for each later load,
 * moving the later runs to the main thread.
 */
#include "sdk/pacing/remote_configuration_reading.h"

#include "engine/core/object.h"
#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/firebase/i_firebase_remote_config_service.h"

namespace Vexta {

engine::Subscription FollowRemoteConfiguration(engine::Component& owner, std::function<void()> read) {
  const auto remote = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
  if (!remote) return {};
  if (remote->IsRemoteConfigLoaded()) read();
  // The loads may be announced on another thread.
  return remote->RemoteConfigLoadingSucceeded().Subscribe(
      [owner = engine::Ref<engine::Component>(&owner), read](const Tessarin::Firebase::RemoteParameters&) {
        Tessarin::ContinueOnMainThread([owner, read] {
          // Checked here rather than at the announcement, since the owner may be destroyed before
          // the continuation runs.
          if (owner) read();
        });
      });
}

}  // namespace Vexta
