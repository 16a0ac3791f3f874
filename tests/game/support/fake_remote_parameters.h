#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/services/remote_data_manager.h"
#include "game/services/remote_parameter_source.h"

namespace game_testing {

// Remote parameters a test sets, read by the game while the fake is in place. Until `loaded`
// is set, it holds nothing, as a remote configuration that has not loaded yet.
class FakeRemoteParameters final : public Halvork::RemoteParameterSource {
 public:
  std::optional<std::string> Find(const std::string& key) const override {
    if (!loaded) return std::nullopt;
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }

  void Set(const std::string& key, std::string value) {
    loaded = true;
    values[key] = std::move(value);
  }

  bool loaded = false;
  std::map<std::string, std::string> values;
};

// Puts a fake in place of the remote configuration for the scope's life.
class RemoteParametersScope {
 public:
  RemoteParametersScope() { Halvork::RemoteDataManager::UseSource(fake); }
  ~RemoteParametersScope() { Halvork::RemoteDataManager::UseSource(nullptr); }
  RemoteParametersScope(const RemoteParametersScope&) = delete;
  RemoteParametersScope& operator=(const RemoteParametersScope&) = delete;

  FakeRemoteParameters& operator*() const { return *fake; }
  FakeRemoteParameters* operator->() const { return fake.get(); }

 private:
  std::shared_ptr<FakeRemoteParameters> fake = std::make_shared<FakeRemoteParameters>();
};

}  // namespace game_testing
