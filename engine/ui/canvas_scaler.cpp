/*
 * Rejects or clamps settings as they are set, so the scale factor can later be computed by
 * dividing by the reference sides without checking them again.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void CanvasScaler::SetConstantScaleFactor(float factor) {
  // Negated so that NaN, which fails the comparison, throws too.
  if (!(factor > 0)) throw std::invalid_argument("canvas scale factor must be positive, got " + std::to_string(factor));
  constantScale_ = factor;
}

void CanvasScaler::SetReferenceResolution(const glm::vec2& resolution) {
  if (!(resolution.x > 0 && resolution.y > 0)) {
    throw std::invalid_argument("reference resolution must be positive, got " + std::to_string(resolution.x) + " x " +
                                std::to_string(resolution.y));
  }
  referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ScaleFactorFor(const glm::vec2& pixelSize) const {
  if (mode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
  // An empty size would give log2 a zero below, hence minus infinity.
  if (!(pixelSize.x > 0 && pixelSize.y > 0)) return 1.0f;
  const float byWidth = pixelSize.x / referenceResolution_.x, byHeight = pixelSize.y / referenceResolution_.y;
  if (matchMode_ == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (matchMode_ == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  // Blending logarithms lets opposite ratios cancel: 2160 x 960 against 1080 x 1920 gives 1 and
  // -1, so match 0.5 yields 2^0 = 1, where averaging 2 and 0.5 would yield 1.25.
  const float logWidth = std::log2(pixelSize.x / referenceResolution_.x);
  const float logHeight = std::log2(pixelSize.y / referenceResolution_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine
