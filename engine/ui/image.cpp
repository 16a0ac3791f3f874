/*
 * Keeps an image's fill settings valid and fits its sprite into the element's rectangle. Origins
 * are checked against the current fill method, so the method has to be set before the origin.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

int Image::FillOriginCount(FillMethod method) {
  return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  // Going from Radial360 to Horizontal turns origin 3 into 0, while origin 1 stays.
  if (fillOrigin_ >= FillOriginCount(method)) fillOrigin_ = 0;
}

void Image::SetFillOrigin(FillOrigin origin) {
  if (origin < 0 || origin >= FillOriginCount(fillMethod_)) {
    throw std::invalid_argument("fill origin " + std::to_string(origin) + " does not exist for this fill method");
  }
  fillOrigin_ = origin;
}

Rect Image::drawnRect() const {
  const RectTransform* rt = rectTransform();
  Rect area = rt ? rt->rect() : Rect{};
  // The size checks also protect the divisions below.
  if (!preserveAspect_ || !sprite_ || type_ == ImageType::Sliced || area.width <= 0 || area.height <= 0) return area;
  const float spriteAspect = sprite_->aspect();
  const glm::vec2 pivot = rt->pivot();
  // The area is too wide for the sprite: 200 x 100 with aspect 1 and pivot 0.5 becomes 100 wide,
  // moved right by 50.
  if (area.width / area.height > spriteAspect) {
    const float width = area.height * spriteAspect;
    area.x += (area.width - width) * pivot.x;
    area.width = width;
  } else {
    const float height = area.width / spriteAspect;
    area.y += (area.height - height) * pivot.y;
    area.height = height;
  }
  return area;
}

}  // namespace engine
