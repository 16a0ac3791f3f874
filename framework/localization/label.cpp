/*
 * Joins an engine text component to the controller that computes what it shows. Setters on the
 * label change the controller's inputs and ask it to rebuild; the results come back through the
 * nested View, which writes them to the engine text. The first activation gives the controller its
 * view before asking for an update, and destruction undoes that link. The View reads size_ and
 * defaultFontSize_ straight from the label, so both must be current before a rebuild starts.
 */
#include "framework/localization/label.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/utility/to_text.h"

namespace Tessarin::Localization {

// The label as the controller sees it. Its SetText sets the shown text, where the label's own
// SetText sets a key.
class Label::View final : public ILocalizedLabel {
 public:
  explicit View(Label& label) : label_(label) {}

  engine::Event<ILocalizedLabel&>& FontChanged() override { return label_.fontChanged_; }
  float MaximumWidth() const override { return label_.size_.x; }
  float MaximumHeight() const override { return label_.size_.y; }
  float LineSpacing() const override { return label_.lineSpacing(); }
  int FontSize() const override { return label_.defaultFontSize_; }
  bool Resize() const override { return label_.fitToTransform_; }
  bool IsActive() const override { return label_.isActiveAndEnabled(); }
  bool SupportRichText() const override { return label_.richText(); }
  bool AlwaysApplyBiDi() const override { return label_.labelController_.alwaysApplyBiDi(); }
  void SetAlwaysApplyBiDi(bool apply) override { label_.labelController_.SetAlwaysApplyBiDi(apply); }
  std::shared_ptr<const engine::Font> Font() const override { return label_.font(); }
  void SetFont(std::shared_ptr<const engine::Font> font) override {
    if (font == label_.font()) return;
    label_.fontChanged_.Invoke(*this);
    // The qualified call skips Label::SetFont, which would make this font the controller's initial
    // one and start another rebuild.
    label_.engine::Text::SetFont(std::move(font));
  }
  engine::FontStyle FontStyle() const override { return label_.fontStyle(); }
  const engine::Object* Context() const override { return label_.gameObject(); }
  float FontPixelScale() const override { return 1; }
  // Scales from the default size, not the current one, so repeated calls do not compound. Rounding
  // down keeps the text within the fitted size: 30 at 0.55 gives 16.
  void ApplyScale(float scale) override {
    // The engine draws no text below size 1.
    label_.SetFontSize(std::max(1, static_cast<int>(std::floor(static_cast<float>(label_.defaultFontSize_) * scale))));
  }
  // Unqualified, this would reach the controller again and treat the finished text as a key.
  void SetText(const std::string& text) override { label_.engine::Text::SetText(text); }
  void Updated() override { label_.UpdatedInternal(); }

 private:
  Label& label_;
};

// The View just stores the reference here, so it may be made before labelController_ exists.
Label::Label() : defaultFontSize_(fontSize()), view_(std::make_unique<View>(*this)) {
  SetRichText(false);
  SetRaycastTarget(false);
}

// Defined here because unique_ptr needs the complete View type to delete it.
Label::~Label() = default;

void Label::SetDefaultFontSize(int size) {
  if (size == defaultFontSize_) return;
  defaultFontSize_ = size;
  labelController_.Rebuild();
}

void Label::SetFont(std::shared_ptr<const engine::Font> font) {
  if (font == this->font()) return;
  // The engine text gets the font first, so that the rebuild below reads the new one through the
  // view.
  engine::Text::SetFont(font);
  labelController_.SetInitialFont(std::move(font));
  labelController_.Rebuild();
}

void Label::OnEnable() {
  engine::Text::OnEnable();
  Initialize();
  labelController_.UpdateIfDirty();
}

void Label::Initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  // Must precede the controller's initialisation, which may ask the view for its size. Without a
  // rectangle size_ stays 0, which LabelTextLayout takes as no limit.
  if (const engine::RectTransform* rect = rectTransform()) size_ = rect->rect().size();
  DisableEngineResize();
  labelController_.Initialize(view_.get());
}

// With fitting on, line breaks and size come from the controller, so the engine must not wrap or
// cut the text a second time.
void Label::DisableEngineResize() {
  if (!fitToTransform_) return;
  SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
  SetVerticalOverflow(engine::VerticalOverflow::Overflow);
}

void Label::OnRectTransformDimensionsChange() {
  const engine::RectTransform* rect = rectTransform();
  if (!rect || !font()) return;
  size_ = rect->rect().size();
  labelController_.Rebuild();
}

void Label::OnDestroy() {
  engine::Text::OnDestroy();
  // A label that was never activated has nothing to detach.
  if (!isInitialized_) return;
  labelController_.Deinitialize();
  isInitialized_ = false;
}

float Label::preferredWidth() const {
  const float own = engine::Text::preferredWidth();
  return fitToTransform_ ? std::max(labelController_.PreferredWidth(), own) : own;
}

float Label::preferredHeight() const {
  const float own = engine::Text::preferredHeight();
  return fitToTransform_ ? std::max(labelController_.PreferredHeight(), own) : own;
}

namespace {

// The result points into the argument's storage. The casts are needed because isspace is undefined
// for negative char values.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

int Label::ContentInt() const {
  std::string_view text = Trimmed(this->text());
  // from_chars rejects a leading plus, so it is removed first. The rest must parse completely: "
  // +42 " gives 42, while "12a", "1,000" and a value beyond int give 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

float Label::ContentFloat() const {
  // Any number style of the invariant culture: white space, a sign or parentheses, thousands
  // separators, a decimal point and an exponent.
  std::string_view trimmed = Trimmed(text());
  bool negative = false;
  // Parentheses mean a negative number: "(1,234.5)" becomes "1,234.5", then "1234.5", and returns
  // -1234.5.
  if (trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')') {
    negative = true;
    trimmed = Trimmed(trimmed.substr(1, trimmed.size() - 2));
  }
  std::string digits;
  for (char c : trimmed) {
    if (c != ',') digits += c;
  }
  std::string_view number = digits;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  float value = 0;
  // from_chars ignores the locale, so the decimal point is '.' on every machine.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || number.empty()) return 0;
  return negative ? -value : value;
}

// Goes through the controller; text set on the engine directly would be lost at the next rebuild.
void Label::SetContent(int value) { SetTextDirectly(std::to_string(value)); }

void Label::SetContent(float value) { SetTextDirectly(ToText(value)); }

}  // namespace Tessarin::Localization
