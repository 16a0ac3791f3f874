#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/services/ad_manager.h"

namespace rewarded_offer_detail {
// A result step of `owner`: clears its pending flag, when it has one, then runs `method`; both
// only while `owner` lives.
template <class T>
Halvork::AdManager::Action Step(const engine::Ref<T>& self, void (T::*method)(), bool T::*pending) {
  if (!method && !pending) return {};
  return [self, method, pending] {
    if (!self) return;
    if (pending) self.get()->*pending = false;
    if (method) (self.get()->*method)();
  };
}

template <class T>
void Ask(T* owner, bool T::*pending, const std::string& placement, void (T::*success)(), void (T::*skip)(),
         void (T::*failure)()) {
  const engine::Ref<T> self = owner;
  if (!Halvork::AdManager::Instance) {
    if (auto failed = Step(self, failure, pending)) failed();
    return;
  }
  Halvork::AdManager::Instance->ShowRewarded(placement, Step(self, success, pending), Step(self, skip, pending),
                                             Step(self, failure, pending));
}
}  // namespace rewarded_offer_detail

// One rewarded offer of a screen through the ad manager: success when the ad grants its
// reward, skip when the player closes it early, failure when none is ready or it fails. Each
// step runs only while `owner` lives, so a result that comes after its scene is gone is
// dropped; a missing step does nothing. Without an ad manager the offer fails at once.
template <class T>
void AskRewarded(T* owner, const std::string& placement, void (T::*success)(), void (T::*skip)(), void (T::*failure)()) {
  rewarded_offer_detail::Ask(owner, static_cast<bool T::*>(nullptr), placement, success, skip, failure);
}

// The same offer, asked for at most once at a time: the owner's `pending` flag is set from the
// request until its result, and cleared before the result's step runs. While it is set nothing
// is asked (a second request would make the ad manager fail the first, and the ad the player
// is watching with it).
template <class T>
void AskRewardedOnce(T* owner, bool T::*pending, const std::string& placement, void (T::*success)(), void (T::*skip)(),
                     void (T::*failure)()) {
  if (owner->*pending) return;
  owner->*pending = true;
  rewarded_offer_detail::Ask(owner, pending, placement, success, skip, failure);
}

// An interstitial the caller does not wait for.
inline void AskInterstitial(const std::string& placement) {
  if (Halvork::AdManager::Instance) Halvork::AdManager::Instance->ShowInterstitial(placement);
}
