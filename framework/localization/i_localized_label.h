#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/font.h"

namespace engine {
class Object;
}

namespace Tessarin::Localization {

// What LocalizedLabelController needs of the view that shows its text: the rectangle, the font
// and its settings, and where the built text goes. Label is the one such view.
class ILocalizedLabel {
 public:
  virtual ~ILocalizedLabel() = default;

  // Raised with the view when the controller replaces the font.
  virtual engine::Event<ILocalizedLabel&>& FontChanged() = 0;
  virtual float MaximumWidth() const = 0;
  virtual float MaximumHeight() const = 0;
  virtual float LineSpacing() const = 0;
  // The font size at scale 1.
  virtual int FontSize() const = 0;
  // Whether the controller shrinks and wraps the text to fit the rectangle.
  virtual bool Resize() const = 0;
  virtual bool IsActive() const = 0;
  virtual bool SupportRichText() const = 0;
  virtual bool AlwaysApplyBiDi() const = 0;
  virtual void SetAlwaysApplyBiDi(bool apply) = 0;
  virtual std::shared_ptr<const engine::Font> Font() const = 0;
  virtual void SetFont(std::shared_ptr<const engine::Font> font) = 0;
  virtual engine::FontStyle FontStyle() const = 0;
  // The scene object log lines name as their context.
  virtual const engine::Object* Context() const = 0;
  virtual float FontPixelScale() const = 0;
  // Shows the text at this share of FontSize.
  virtual void ApplyScale(float scale) = 0;
  virtual void SetText(const std::string& text) = 0;
  // After each rebuild.
  virtual void Updated() = 0;
};

}  // namespace Tessarin::Localization
