#pragma once

#include <chrono>

#include "game/services/remote_data.h"
#include "platform/android/device/simulated_device.h"

// The remote-configuration server of a run on this machine, as the phone reaches it: it holds
// the SDK's banner period and switches the game's cross-promotion square on, and answers a
// fetch after 2 s, as over a phone's network. A scene made before the answer keeps its square
// off (the game reads the switch once per scene).
inline void ServeRunRemoteConfiguration(platform::android::SimulatedDevice& device) {
  auto remote = device.remoteConfig().script();
  remote.parameters = {{"BannerRefreshTime", "20"}, {Halvork::RemoteData::kEmbeddedSquareActiveKey, "true"}};
  remote.fetchAnswer = platform::android::AnswerScript::After(std::chrono::seconds(2));
  device.remoteConfig().SetScript(remote);
}
