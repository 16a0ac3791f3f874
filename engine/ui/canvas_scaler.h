#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace engine {

enum class CanvasScaleMode {
  // UI units are pixels times a fixed scale factor.
  ConstantPixelSize,
  // The canvas keeps a reference resolution and scales with the screen.
  ScaleWithScreenSize,
};

// How a canvas that scales with the screen size picks its factor.
enum class ScreenMatchMode {
  // The screen's width (match 0), its height (match 1) or a blend of both: the factor is
  // (w / refW)^(1 - match) * (h / refH)^match, so a match of 0.5 treats a wider and a taller
  // screen alike.
  MatchWidthOrHeight,
  // The smaller of w / refW and h / refH: the canvas is at least the reference size both ways,
  // so a layout made for the reference fits on every screen, with room to spare one way.
  Expand,
  // The larger of the two: the canvas is at most the reference size both ways.
  Shrink,
};

// Decides the scale factor of the canvas on its object.
class CanvasScaler : public Behaviour {
 public:
  // ScaleWithScreenSize at first; the canvas reads the new factor when it is next placed.
  CanvasScaleMode scaleMode() const { return mode_; }
  void SetScaleMode(CanvasScaleMode mode) { mode_ = mode; }
  // The factor in ConstantPixelSize mode (1 at first); one that is not positive throws
  // std::invalid_argument and changes nothing.
  float constantScaleFactor() const { return constantScale_; }
  void SetConstantScaleFactor(float factor);
  // The layout size in canvas units, 1080 x 1920 at first; a side that is not positive throws
  // std::invalid_argument and changes nothing.
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const glm::vec2& resolution);
  // How ScaleWithScreenSize weighs width against height (see ScreenMatchMode).
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // Read in MatchWidthOrHeight mode only; clamped to [0, 1].
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit for a canvas covering pixelSize pixels; 1 for an empty size
  // when scaling with the screen.
  float ScaleFactorFor(const glm::vec2& pixelSize) const;

 private:
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float constantScale_ = 1.0f;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
};

}  // namespace engine
