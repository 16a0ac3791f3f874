#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"

namespace engine {
class Texture2D;
}

namespace Tessarin::CrossPromo {

// Loads one icon's image from the prefetched file into a texture, with the engine's image
// decoding (PNG or JPEG), as a timed sequence on the frame host: the image arrives on the
// frame after the load starts. Main thread only; owned by a shared_ptr.
class IconDisplay : public std::enable_shared_from_this<IconDisplay> {
 public:
  using LoadedCallback = std::function<void(bool loaded)>;

  static constexpr const char* NoFrameHostError = "[CP] The image of icon {0} cannot load: no frame host runs.";
  static constexpr const char* UnreadableImageError = "[CP] The image of icon {0} cannot be read from {1}: {2}";

  // Starts loading `assetPath`; `loaded` then learns whether a texture was obtained (false at
  // once without a frame host).
  static std::shared_ptr<IconDisplay> Load(std::string id, std::string assetPath, LoadedCallback loaded);
  // Stops a load that has not ended.
  ~IconDisplay();
  IconDisplay(const IconDisplay&) = delete;
  IconDisplay& operator=(const IconDisplay&) = delete;

  // The icon's id and the image file it loads.
  const std::string& id() const { return id_; }
  const std::string& assetPath() const { return assetPath_; }
  // The loaded image; null until it has loaded, when it could not be, and after Release.
  const std::shared_ptr<engine::Texture2D>& tex() const { return tex_; }
  bool IsReady() const { return tex_ != nullptr; }
  // Whether the load has ended, with or without a texture.
  bool IsDone() const { return done_; }
  // Lets the texture go.
  void Release() { tex_.reset(); }

 private:
  IconDisplay(std::string id, std::string assetPath) : id_(std::move(id)), assetPath_(std::move(assetPath)) {}
  static engine::Coroutine LoadSequence(std::weak_ptr<IconDisplay> display, LoadedCallback loaded);
  void Finish(std::shared_ptr<engine::Texture2D> texture, const LoadedCallback& loaded);

  std::string id_;
  std::string assetPath_;
  std::shared_ptr<engine::Texture2D> tex_;  // set when the load ends, dropped by Release
  bool done_ = false;                       // set when the load ends
  engine::CoroutineHandle sequence_;        // the running load
};

}  // namespace Tessarin::CrossPromo
