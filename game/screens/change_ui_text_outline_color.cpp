/*
 * Applies the outline once at Start to the text on the same object, so later changes to
 * OutlineColor or Bold do not show by themselves.
 */
#include "game/screens/change_ui_text_outline_color.h"

#include <algorithm>
#include <cmath>

namespace {
// For example, 0.5 becomes 127.5, rounds to the even 128 and comes back as about 0.502.
float EightBits(float channel) { return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }
}  // namespace

engine::Color ChangeUITextOutlineColor::ToEightBits(engine::Color color) {
  return {EightBits(color.r), EightBits(color.g), EightBits(color.b), EightBits(color.a)};
}

void ChangeUITextOutlineColor::Start() {
  textMeshPro = GetComponent<engine::Text>();
  if (!textMeshPro) return;
  textMeshPro->SetOutlineColor(ToEightBits(OutlineColor));
  textMeshPro->SetOutlineWidth((Bold ? 0.25f : 0.2f) * kPixelsPerWidth);
}
