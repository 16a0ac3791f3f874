#pragma once

#include <functional>
#include <memory>
#include <string>

#include "crosspromo/service/displayed_ad_info.h"
#include "crosspromo/service/i_ad.h"
#include "crosspromo/service/i_click_target.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/utility/task.h"

namespace engine {
class GameObject;
class RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace Tessarin::CrossPromo {

class CrossPromoService;

// The square ad: a promoted app's video played by the engine's video player into a render
// texture the caller owns, inside the caller's own UI. Handed out by EmbeddedSquareController.
//
// Life: shown with Show(texture, host, hide handler) → plays one offer after another (at the
// end of a clip, or a tap, it shows the next ready offer in the same texture; every showing
// raises Shown and reports an impression) → hidden for good when no offer is left, on a tap
// (when so configured) or by Hide/Destroy; the hide handler then tells the caller it may
// release its display element. A clip the video player cannot play raises ShowFailed and hides
// the square, so that a broken file never freezes it. A hidden square refuses every call: the error goes to the
// exceptions switch (thrown or logged by configuration) and Show and Next also raise
// ShowFailed. The caller asks the service for a new square after each hide.
//
// Threads: Show may be called on any thread; everything else, and the show step, run on the
// main thread. Always owned by a shared_ptr.
class EmbeddedSquare final : public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
 public:
  using HideHandler = std::function<void(EmbeddedSquare&)>;

  static constexpr const char* DisposedError =
      "This ad is disposed and should no longer be used. Request new ad through the service.";
  static constexpr const char* ShowNotSupportedError =
      "Show() is not supported for EmbeddedSquare. Use Show(RenderTexture, GameObject, hide handler) with the render "
      "texture to play into and the host object that carries the video player.";
  static constexpr const char* ShowMessage = "[CP] Show embedded square with promoted app id {0}.";
  static constexpr const char* NextMessage = "[CP] Attempt to create the next ad in Embedded square.";
  static constexpr const char* NoNextAdMessage = "[CP] No ad is available for embedded square.";
  static constexpr const char* NegativeDelayWarning = "[CP] Delay has been set to be less than 0!";
  static constexpr const char* ClickError = "[CP] Exception during click.\n{0}";
  static constexpr const char* HideMessage = "[CP] Hiding embedded square.";
  static constexpr const char* HostLostError = "[CP] The embedded square's host object is gone; nothing is shown.";
  static constexpr const char* UnplayableClipError = "[CP] The embedded square cannot play {0}: {1}. It hides.";

  // `assetUrl` is the local path of the offer's video; `service` is the one that handed it out.
  EmbeddedSquare(std::string assetUrl, DisplayedAdInfo info, std::weak_ptr<CrossPromoService> service);
  ~EmbeddedSquare() override;
  EmbeddedSquare(const EmbeddedSquare&) = delete;
  EmbeddedSquare& operator=(const EmbeddedSquare&) = delete;

  engine::Event<>& Shown() override { return shown_; }
  engine::Event<>& Hidden() override { return hidden_; }
  engine::Event<>& ShowFailed() override { return showFailed_; }
  engine::Event<>& Clicked() override { return clicked_; }

  // Not offered: a NotSupportedException goes to the exceptions switch.
  void Show() override;
  // Plays the offer into `targetTexture` with a video player on `host`, which is added on the
  // first show; `hideElementDisplayingAdHandler` runs when the square hides. A missing
  // argument (handler, host, texture, tested in that order) is an ArgumentNullException to the
  // exceptions switch and nothing happens. Off the main thread the show is queued there.
  void Show(std::shared_ptr<engine::RenderTexture> targetTexture, engine::GameObject* host,
            HideHandler hideElementDisplayingAdHandler);
  // A tap: dispatches the click (a tap while the last one's dispatch runs is ignored), raises
  // Clicked at once, then acts as the unit's configuration says (nothing, hide, or the next
  // video a delay after the following tap). Errors on the way are logged.
  void Click() override;
  // Stops and removes the video player, calls the hide handler, raises Hidden; for good.
  void Hide() override;
  // The same as Hide.
  void Destroy() override { Hide(); }
  // Reports the impression again, but only when AutoExecuteImpression is off (every showing
  // reports its own).
  void Impress() override;

  // Shows the next ready offer of the placement in this square, or hides it when there is none.
  void Next();
  // Next, once, after `delayInSeconds` of real time (at once for no delay; a negative delay is
  // warned about). It does nothing when the square has been hidden meanwhile.
  void DelayedNext(float delayInSeconds);

  // The address of the offer shown, whether it is a video, its record, and whether the square has
  // been destroyed.
  const std::string& assetUrl() const { return assetUrl_; }
  bool isVideo() const { return isVideo_; }
  const DisplayedAdInfo& currentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
  bool isDestroyed() const { return isDestroyed_; }
  // The player on the host object, once shown; null after the hide.
  engine::VideoPlayer* videoPlayer() const { return videoPlayer_.get(); }
  // Whether a click dispatch is still running.
  bool isClickInFlight() const { return currentClickTask_.IsValid() && !currentClickTask_.IsCompleted(); }

  bool AutoExecuteImpression = true;
  bool AutoDisplayNextCreation = true;
  bool LoopCreationInManualMode = true;

 private:
  // False (after reporting why) when the square has been hidden.
  bool CheckUsable(bool raiseShowFailed);
  void ShowStep();
  void OnClipEnded();
  void OnClipFailed(const std::string& error);
  void ReportImpression();
  void ArmNextVideoOnClick(float delay);

  std::string assetUrl_;
  bool isVideo_ = true;
  DisplayedAdInfo currentlyDisplayedAdInfo_;
  bool isDestroyed_ = false;  // set by Hide, never cleared
  std::weak_ptr<CrossPromoService> service_;

  engine::Ref<engine::VideoPlayer> videoPlayer_;  // added to the host by the first show step
  engine::Ref<engine::GameObject> hostObject_;    // set by Show, cleared by Hide
  std::shared_ptr<engine::RenderTexture> renderTexture_;  // set by Show, cleared by Hide
  HideHandler hideElementDisplayingAd_;                   // set by Show, cleared by Hide
  engine::Subscription clipEnd_;                          // held while a clip plays
  engine::Subscription clipError_;                        // held from the first show to the hide
  Utility::Task<ClickResult> currentClickTask_;           // the running click dispatch, if any

  engine::Event<> shown_;
  engine::Event<> hidden_;
  engine::Event<> showFailed_;
  engine::Event<> clicked_;
};

}  // namespace Tessarin::CrossPromo
