#pragma once

#include "engine/core/color.h"
#include "engine/screen/rect.h"
#include "engine/screen/screen.h"

namespace desktop::phone {

// Density-independent pixels of the phone as output pixels, at the engine screen's dpi.
inline float Dp(float dp) { return dp * engine::Screen::dpi() / 160.0f; }

inline engine::Rect WholeScreen() {
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The colours the phone's own screens are drawn in.
namespace colors {
inline const engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline const engine::Color kSheet{0.98f, 0.98f, 0.99f, 1.0f};
inline const engine::Color kInk{0.1f, 0.11f, 0.14f, 1.0f};
inline const engine::Color kMutedInk{0.38f, 0.4f, 0.45f, 1.0f};
inline const engine::Color kAccent{0.13f, 0.4f, 0.85f, 1.0f};
inline const engine::Color kOnAccent{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color kLine{0.8f, 0.82f, 0.86f, 1.0f};
inline const engine::Color kAdBackground{0.07f, 0.07f, 0.07f, 1.0f};
inline const engine::Color kAdPanel{0.16f, 0.17f, 0.2f, 1.0f};
inline const engine::Color kAdText{0.92f, 0.92f, 0.94f, 1.0f};
inline const engine::Color kProgress{0.98f, 0.76f, 0.18f, 1.0f};
inline const engine::Color kBadge{0.98f, 0.76f, 0.18f, 1.0f};
}  // namespace colors

}  // namespace desktop::phone
