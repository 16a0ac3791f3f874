#pragma once

#include <memory>
#include <string>

#include "crosspromo/service/displayed_ad_info.h"
#include "crosspromo/service/i_ad.h"
#include "engine/core/event.h"

namespace engine {
class Texture2D;
}

namespace Tessarin::CrossPromo {

class CrossPromoService;
class IconDisplay;
class InteractiveIconsController;

// An interactive icon: the square image of a promoted game, loaded from its prefetched file
// and shown by the app's own UI; a tap opens the game's store page through the click dispatch.
// Handed out by InteractiveIconsController, which never has two live icons of one app.
//
// Life: handed out → Show (loads the image; Shown, with the impression, once it has loaded;
// ShowFailed when it cannot) → clicked, hidden, shown again → Destroy (the texture goes and
// the controller forgets the icon; for good). Main thread; the click dispatch goes on
// asynchronously. Owned by a shared_ptr.
class InteractiveIcon final : public IAd, public std::enable_shared_from_this<InteractiveIcon> {
 public:
  static constexpr const char* NotShownWarning = "Texture is not available before Show.";
  static constexpr const char* NotLoadedWarning = "Texture has not been loaded yet.";
  static constexpr const char* ClickMessage = "CP Interactive icon {0} has been clicked.";
  static constexpr const char* ClickError = "[CP] Exception during click.\n{0}";

  // An icon `id` with its image `asset` and record, shown through `controller`; the icon is owned
  // by a shared_ptr.
  InteractiveIcon(std::string id, std::string asset, DisplayedAdInfo adInfo,
                  std::weak_ptr<InteractiveIconsController> controller, std::weak_ptr<CrossPromoService> service);
  ~InteractiveIcon() override;
  InteractiveIcon(const InteractiveIcon&) = delete;
  InteractiveIcon& operator=(const InteractiveIcon&) = delete;

  engine::Event<>& Shown() override { return shown_; }
  engine::Event<>& Hidden() override { return hidden_; }
  engine::Event<>& ShowFailed() override { return showFailed_; }
  engine::Event<>& Clicked() override { return clicked_; }

  // Starts loading the image (a new load each time); a destroyed icon loads nothing.
  void Show() override;
  // Starts the click dispatch and returns at once; Clicked follows when it has completed. An
  // error on the way is logged.
  void Click() override;
  // A visible icon becomes invisible and raises Hidden.
  void Hide() override;
  // Invisible and unloaded for good: the texture goes and the controller forgets the icon.
  void Destroy() override;
  // Reports the impression the first time only; the queue does not move.
  void Impress() override;

  // The loaded image, or null with a warning (before Show, or before it has loaded).
  std::shared_ptr<engine::Texture2D> Tex() const;
  bool IsReady() const { return Tex() != nullptr; }

  // The icon's id, its image asset and its record.
  const std::string& id() const { return id_; }
  const std::string& asset() const { return asset_; }
  const DisplayedAdInfo& adInfo() const { return adInfo_; }
  // The image loader of the last Show, or null.
  const std::shared_ptr<IconDisplay>& iconDisplay() const { return iconDisplay_; }
  bool impressionTracked() const { return impressionTracked_; }
  bool IsVisible() const { return isVisible_; }
  bool IsUnloaded() const { return isUnloaded_; }

 private:
  void OnIconDisplayed(bool success);

  std::string id_;
  std::string asset_;
  DisplayedAdInfo adInfo_;
  std::weak_ptr<InteractiveIconsController> controller_;
  std::weak_ptr<CrossPromoService> service_;
  std::shared_ptr<IconDisplay> iconDisplay_;  // made by Show
  bool impressionTracked_ = false;            // set by the first Impress
  bool isVisible_ = false;                    // set when the image loaded, cleared by Hide and Destroy
  bool isUnloaded_ = false;                   // set by Destroy, never cleared

  engine::Event<> shown_;
  engine::Event<> hidden_;
  engine::Event<> showFailed_;
  engine::Event<> clicked_;
};

}  // namespace Tessarin::CrossPromo
