#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// Gives the text on its object an outline of one colour, thicker when bold.
class ChangeUITextOutlineColor : public engine::Behaviour {
 public:
  // The engine's text draws outlines in pixels: the relative widths 0.2 and 0.25 are this many
  // pixels per unit.
  static constexpr float kPixelsPerWidth = 10;

  engine::Color OutlineColor = engine::Color::Black();
  engine::Ref<engine::Text> textMeshPro;
  bool Bold = false;

  // Each channel clamped to 0..1 and stored in 8 bits, halves rounded to even.
  static engine::Color ToEightBits(engine::Color color);

  void Start() override;
};
