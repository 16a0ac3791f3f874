#pragma once

#include <memory>

#include "engine/rendering/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture (a decoded image, a render texture, a video's frame) in a rectangle, showing the
// part of it given by the uv rectangle (normalized; 0, 0, 1, 1 is the whole texture).
class RawImage : public Graphic {
 public:
  // The texture shown, shared with its other users; null (at first) fills the rectangle with
  // the colour alone.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  // Taken as given: a rectangle reaching outside 0..1 is not clamped here.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) { uvRect_ = uv; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
