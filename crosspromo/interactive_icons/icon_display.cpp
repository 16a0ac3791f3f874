/*
 * Load hands back the display at once and reads the image a frame later in LoadSequence; both
 * success and failure end in Finish, which reports to the callback.
 */
#include "crosspromo/interactive_icons/icon_display.h"

#include <exception>

#include "engine/rendering/texture2d.h"
#include "framework/core/core.h"
#include "framework/core/i_frame_host_service.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

std::shared_ptr<IconDisplay> IconDisplay::Load(std::string id, std::string assetPath, LoadedCallback loaded) {
  std::shared_ptr<IconDisplay> display(new IconDisplay(std::move(id), std::move(assetPath)));
  const auto frameHost = Core::FrameHost();
  if (!frameHost) {
    Log::ErrorFormat(NoFrameHostError, display->id_);
    // Here the callback runs before Load returns, so the caller does not yet hold the display when
    // it learns of the failure.
    display->Finish(nullptr, loaded);
    return display;
  }
  display->sequence_ = frameHost->StartSequence(LoadSequence(display, std::move(loaded)));
  return display;
}

IconDisplay::~IconDisplay() {
  if (!sequence_.IsRunning()) return;
  if (const auto frameHost = Core::FrameHost()) frameHost->StopSequence(sequence_);
}

engine::Coroutine IconDisplay::LoadSequence(std::weak_ptr<IconDisplay> weak, LoadedCallback loaded) {
  co_await engine::NextFrame();
  // The sequence holds the display weakly, so one dropped during the wait loads nothing and calls
  // nobody.
  const auto display = weak.lock();
  if (!display) co_return;
  std::shared_ptr<engine::Texture2D> texture;
  try {
    texture = engine::Texture2D::Load(display->assetPath_);
  } catch (const std::exception& error) {
    Log::ErrorFormat(UnreadableImageError, display->id_, display->assetPath_, error.what());
  }
  display->Finish(std::move(texture), loaded);
}

void IconDisplay::Finish(std::shared_ptr<engine::Texture2D> texture, const LoadedCallback& loaded) {
  // Texture and done flag are set before the callback, which may read them.
  tex_ = std::move(texture);
  done_ = true;
  if (loaded) loaded(tex_ != nullptr);
}

}  // namespace Tessarin::CrossPromo
