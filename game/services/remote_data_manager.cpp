/*
 * Answers each parameter read from an installed source if there is one, otherwise from the
 * framework's remote-configuration service. The source sits in an atomic shared pointer, so a read
 * in progress keeps its source alive while UseSource replaces it.
 */
#include "game/services/remote_data_manager.h"

#include <atomic>

#include "framework/firebase/i_firebase_remote_config_service.h"
#include "game/services/running_service.h"

namespace Halvork {

namespace {

std::atomic<std::shared_ptr<const RemoteParameterSource>>& Source() {
  static std::atomic<std::shared_ptr<const RemoteParameterSource>> source;
  return source;
}

std::string FromRemoteConfigService(const std::string& key) {
  const auto service = RunningService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
  // Before loading completes a read gives "", which typed readers treat as a missing value.
  if (!service || !service->IsRemoteConfigLoaded()) return {};
  return service->RemoteParameter(key).value_or(std::string());
}

}  // namespace

std::string RemoteDataManager::GetRemoteParameter(const std::string& key) {
  // An installed source replaces the service entirely: a key it lacks reads as "" and is not
  // looked up in the service.
  if (const auto source = Source().load()) return source->Find(key).value_or(std::string());
  return FromRemoteConfigService(key);
}

void RemoteDataManager::UseSource(std::shared_ptr<const RemoteParameterSource> source) {
  Source().store(std::move(source));
}

}  // namespace Halvork
