#pragma once

#include <memory>
#include <string>

#include "crosspromo/service/i_ad.h"
#include "engine/core/event.h"

namespace Tessarin::CrossPromo {

class MoreGamesController;

// The more-games page ad: one page of the publisher's other games, shown full screen by the
// phone's web-view class. Its events come from the page (through the live controller): Shown
// or ShowFailed for the display, Clicked for a product tapped, Hidden when the player closed
// it, after which it is destroyed and the next request makes a new page ad. Main thread.
class MoreGames final : public IAd {
 public:
  static constexpr const char* DestroyedError = "Add is already destroyed, cannot reuse";

  // A page ad with the service's unit id `uid`.
  explicit MoreGames(std::string uid) : uid_(std::move(uid)) {}

  engine::Event<>& Shown() override { return shown_; }
  engine::Event<>& Hidden() override { return hidden_; }
  engine::Event<>& ShowFailed() override { return showFailed_; }
  engine::Event<>& Clicked() override { return clicked_; }

  // Opens the page through the live controller. A destroyed page ad is refused through the
  // exceptions switch (thrown or logged by configuration) and nothing opens.
  void Show() override;
  void Click() override { clicked_.Invoke(); }
  // Only the player closes the page: nothing happens.
  void Hide() override {}
  void Destroy() override { isDestroyed_ = true; }
  // The page reports its own impressions: nothing happens.
  void Impress() override {}

  // Its unit id, whether it has been destroyed, whether a tap is opening the store, and whether the
  // page is hidden for a while; the page controller sets the last.
  const std::string& uid() const { return uid_; }
  bool isDestroyed() const { return isDestroyed_; }
  bool willTryToOpenStore() const { return willTryToOpenStore_; }
  bool isHiddenTemporarily() const { return isHiddenTemporarily_; }
  void SetHiddenTemporarily(bool hidden) { isHiddenTemporarily_ = hidden; }

 private:
  std::string uid_;
  bool isDestroyed_ = false;          // set by Destroy and when the page closed
  bool willTryToOpenStore_ = false;   // never set
  bool isHiddenTemporarily_ = false;  // cleared each time the page opens

  engine::Event<> shown_;
  engine::Event<> hidden_;
  engine::Event<> showFailed_;
  engine::Event<> clicked_;
};

}  // namespace Tessarin::CrossPromo
