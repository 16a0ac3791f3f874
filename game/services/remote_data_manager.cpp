#include "game/services/remote_data_manager.h"

#include <mutex>

namespace Halvork {

namespace {

struct SourceSlot {
  std::mutex mutex;
  std::shared_ptr<const RemoteParameterSource> source;
};

SourceSlot& Slot() {
  static SourceSlot slot;
  return slot;
}

std::shared_ptr<const RemoteParameterSource> CurrentSource() {
  SourceSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.source;
}

}  // namespace

std::string RemoteDataManager::GetRemoteParameter(const std::string& key) {
  const auto source = CurrentSource();
  if (!source) return {};
  return source->Find(key).value_or(std::string());
}

void RemoteDataManager::UseSource(std::shared_ptr<const RemoteParameterSource> source) {
  SourceSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.source = std::move(source);
}

}  // namespace Halvork
