#include "game/services/remote_data_manager.h"

#include <atomic>

namespace Halvork {

namespace {
std::atomic<std::shared_ptr<const RemoteParameterSource>>& Source() {
  static std::atomic<std::shared_ptr<const RemoteParameterSource>> source;
  return source;
}
}  // namespace

std::string RemoteDataManager::GetRemoteParameter(const std::string& key) {
  const auto source = Source().load();
  if (!source) return {};
  return source->Find(key).value_or(std::string());
}

void RemoteDataManager::UseSource(std::shared_ptr<const RemoteParameterSource> source) {
  Source().store(std::move(source));
}

}  // namespace Halvork
