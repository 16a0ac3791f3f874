#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

// A short text shown in the 3D world at its object's position (plus an offset), turned to face
// the camera: a label on a piece. It is hidden with its object's renderer when that renderer is
// switched off.
class TextMesh : public Component {
 public:
  // A disabled text mesh shows nothing.
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The text shown (empty shows nothing) and its colour.
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The height of a line of the text, in world units.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size);
  const std::string& fontName() const { return fontName_; }
  void SetFontName(std::string name) { fontName_ = std::move(name); }
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  // From the object's position, in world units.
  glm::vec3 offset() const { return offset_; }
  void SetOffset(glm::vec3 offset) { offset_ = offset; }

  // The world point the text is placed at: the object's position plus the offset.
  glm::vec3 anchor() const;
  // Whether anything should show: enabled, active, with text and a renderer (if any) switched on.
  bool visible() const;

 private:
  bool enabled_ = true;
  std::string text_;
  Color color_ = Color::White();
  float characterSize_ = 0.1f;
  std::string fontName_;
  bool bold_ = true;
  glm::vec3 offset_{0.0f};
};

}  // namespace engine
