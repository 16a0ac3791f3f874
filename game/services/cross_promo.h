#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class GameObject;
class RawImage;
class RenderTexture;
class Text;
}  // namespace engine

namespace Tessarin::CrossPromo {
class EmbeddedSquare;
}

namespace Halvork {

// The game's square of the publisher's promotional videos. It sits on a UI object with a raw
// image and a child "Frame" (the border shown while a video plays), polls the cross-promotion
// service every frame until an embedded square is ready, lets it play into its own render
// texture, forwards taps as clicks, and polls again once the square hides itself.
//
// Stages: off (review mode or the remote switch off when it is created: its object is
// deactivated) → polling → showing → polling ... A miss (no square handed out, or its show
// failed) is not the end: the view polls again after a pause that doubles from
// kFirstMissPause up to kLongestMissPause of real time; a square that plays until it hides
// resets it.
class CrossPromo : public engine::Behaviour, public engine::PointerClickReceiver {
 public:
  static constexpr float kFirstMissPause = 0.5f;   // seconds of real time
  static constexpr float kLongestMissPause = 4.0f;  // seconds of real time

  int renderTextureResolution = 512;  // the side of the square's render texture
  engine::Ref<engine::Text> txt_playnow;  // placed by the scene; not driven here

  // The render texture the square plays into, the square being shown (null when none) and whether
  // one shows.
  const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return renderTexture_; }
  const std::shared_ptr<Tessarin::CrossPromo::EmbeddedSquare>& currentAd() const { return currentAd_; }
  bool isShowingAd() const { return isShowingAd_; }

  // Reads the remote switches once: off, the object deactivates itself; on, the render texture
  // is made and given to the raw image and the frame is hidden.
  void Awake() override;
  // Polls for a ready square while none is showing (and no pause after a miss runs).
  void Update() override;
  // A tap on the square is its click; without a square it does nothing.
  void OnPointerClicked(const engine::PointerInfo& pointer) override;
  // Hides the square on screen (without polling again) and releases the render texture.
  void OnDestroy() override;

 private:
  void ShowAd();
  // The hand-out or the show failed: poll again after the pause.
  void OnMiss();
  void OnShown();
  // The square on screen hid itself: poll again from the next frame.
  void OnAdHidden(const Tessarin::CrossPromo::EmbeddedSquare& square);
  // No square on screen: frame and raw image hidden, polling on.
  void ResetToPolling();
  void ShowFrame(bool shown);

  engine::Ref<engine::RawImage> _rawImage;
  engine::Ref<engine::GameObject> _frame;
  std::shared_ptr<engine::RenderTexture> renderTexture_;
  std::shared_ptr<Tessarin::CrossPromo::EmbeddedSquare> currentAd_;
  bool isShowingAd_ = false;   // set by ShowAd, cleared when the square hides or misses
  bool isInOnDestroy_ = false;  // set by OnDestroy; the square's hide call is then ignored
  float missPause_ = kFirstMissPause;  // the pause after the next miss
  double nextPollTime_ = 0;           // real time before which no poll runs (after a miss)
  engine::Subscription shownSubscription_;
  engine::Subscription showFailedSubscription_;
};

}  // namespace Halvork
