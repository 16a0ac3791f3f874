#pragma once

#include <chrono>

#include "game/services/remote_data.h"
#include "platform/android/device/simulated_device.h"

// The remote-configuration server of a run on this machine, as the phone reaches it: it
// switches the game's ads and its cross-promotion square on, holds the banner's period and
// the SDK's pacing, with cross-promotion turns (every third rewarded ad, every second
// interstitial, every third banner) and interstitials at least 45 s apart, and answers a fetch
// after 2 s, as over a phone's network. A scene made before the answer keeps its square off
// (the game reads the switch once per scene).
inline void ServeRunRemoteConfiguration(platform::android::SimulatedDevice& device) {
  auto remote = device.remoteConfig().script();
  remote.parameters = {{Halvork::RemoteData::kInterstitialsActiveKey, "true"},
                       {Halvork::RemoteData::kBannersActiveKey, "true"},
                       {Halvork::RemoteData::kEmbeddedSquareActiveKey, "true"},
                       {"INTERSTITIAL_AD_TIME_INTERVAL", "45"},
                       {"BannerRefreshTime", "20"},
                       {"YarvRewardedInterval", "3"},
                       {"YarvInterstitialInterval", "2"},
                       {"YarvBannerInterval", "3"}};
  remote.fetchAnswer = platform::android::AnswerScript::After(std::chrono::seconds(2));
  device.remoteConfig().SetScript(remote);
}
