#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/services/ad_manager.h"

// One rewarded offer of a screen through the ad manager: success when the ad grants its
// reward, skip when the player closes it early, failure when none is ready or it fails. Each
// step runs only while `owner` lives, so a result that comes after its scene is gone is
// dropped; a missing step does nothing. Without an ad manager the offer fails at once.
template <class T>
void AskRewarded(T* owner, const std::string& placement, void (T::*success)(), void (T::*skip)(), void (T::*failure)()) {
  const engine::Ref<T> self = owner;
  auto step = [self](void (T::*method)()) -> Halvork::AdManager::Action {
    if (!method) return {};
    return [self, method] {
      if (self) (self.get()->*method)();
    };
  };
  if (!Halvork::AdManager::Instance) {
    if (auto failed = step(failure)) failed();
    return;
  }
  Halvork::AdManager::Instance->ShowRewarded(placement, step(success), step(skip), step(failure));
}

// An interstitial the caller does not wait for.
inline void AskInterstitial(const std::string& placement) {
  if (Halvork::AdManager::Instance) Halvork::AdManager::Instance->ShowInterstitial(placement);
}
