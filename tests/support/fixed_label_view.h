#pragma once

#include <memory>
#include <string>

#include "engine/ui/font_library.h"
#include "framework/localization/i_localized_label.h"

namespace testing_support {

// A localized label's view with the engine's DejaVu Sans metrics and a rectangle, size and
// settings the caller sets; what the controller hands it is dropped. For exercising the label
// text layout on its own.
class FixedLabelView : public Tessarin::Localization::ILocalizedLabel {
 public:
  using ILocalizedLabel = Tessarin::Localization::ILocalizedLabel;

  engine::Event<ILocalizedLabel&>& FontChanged() override { return fontChanged_; }
  float MaximumWidth() const override { return width; }
  float MaximumHeight() const override { return height; }
  float LineSpacing() const override { return lineSpacing; }
  int FontSize() const override { return fontSize; }
  bool Resize() const override { return true; }
  bool IsActive() const override { return true; }
  bool SupportRichText() const override { return richText; }
  bool AlwaysApplyBiDi() const override { return false; }
  void SetAlwaysApplyBiDi(bool) override {}
  std::shared_ptr<const engine::Font> Font() const override { return font; }
  void SetFont(std::shared_ptr<const engine::Font> f) override { font = std::move(f); }
  engine::FontStyle FontStyle() const override { return engine::FontStyle::Normal; }
  const engine::Object* Context() const override { return nullptr; }
  float FontPixelScale() const override { return 1; }
  void ApplyScale(float) override {}
  void SetText(const std::string&) override {}
  void Updated() override {}

  float width = 400;
  float height = 100;
  float lineSpacing = 1;
  int fontSize = 40;
  bool richText = false;
  std::shared_ptr<const engine::Font> font = engine::FontLibrary::Get("DejaVu Sans");

 private:
  engine::Event<ILocalizedLabel&> fontChanged_;
};

}  // namespace testing_support
