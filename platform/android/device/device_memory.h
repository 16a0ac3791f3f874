#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace platform::android {

// What the simulated phone keeps between runs of the app: the consent platform's decisions
// per template id, the advertising identifier and Firebase's app-instance id. Kept as one
// JSON file, rewritten atomically (a temporary file, synced, then renamed over the old one).
struct RememberedState {
  std::map<std::string, bool> consents;
  std::string advertisingId;
  std::string appInstanceId;
};

// The remembered state and its file; any thread.
class DeviceMemory {
 public:
  static constexpr const char* kFileName = "simulated_device.json";

  // Reads the file in `folder`; a missing or unreadable file gives an empty state (the latter
  // with a logged error). Identifiers that are missing are made up once and written.
  explicit DeviceMemory(std::filesystem::path folder);

  // A copy of the state; any thread.
  RememberedState state() const;
  // Applies `change` and writes the file before returning; a write that fails throws
  // std::filesystem::filesystem_error, with the change kept in memory only.
  template <class Change>
  void Update(Change&& change) {
    std::lock_guard lock(mutex_);
    change(state_);
    Save();
  }

  // The file the state is kept in.
  const std::filesystem::path& path() const { return path_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path path_;
  mutable std::mutex mutex_;
  RememberedState state_;
};

}  // namespace platform::android
