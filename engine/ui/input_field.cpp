/*
 * Keeps the field's text within its limit and in step with the Text that shows it. Changes to the
 * value go through Apply, which cuts, stores, shows and then notifies.
 */
#include "engine/ui/input_field.h"

#include <stdexcept>

#include <unicode/utf8.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The longest prefix of whole code points, at most `limit` of them.
std::string CutToCodePoints(std::string value, int limit) {
  // A limit of 0 means no limit.
  if (limit <= 0) return value;
  const auto length = static_cast<int32_t>(value.size());
  int32_t offset = 0;
  // Steps over whole code points: "aéb" is 4 bytes, and a limit of 2 cuts it after byte 3.
  for (int count = 0; count < limit && offset < length; ++count) U8_FWD_1(value.data(), offset, length);
  value.resize(static_cast<std::size_t>(offset));
  return value;
}

}  // namespace

void InputField::SetText(std::string text) { Apply(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) throw std::invalid_argument("character limit must not be negative, got " + std::to_string(limit));
  characterLimit_ = limit;
  // A lower limit can shorten the current text, which then notifies listeners.
  Apply(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (!text) return;
  text->SetRichText(false);
  text->SetText(text_);
}

void InputField::Apply(std::string value) {
  value = CutToCodePoints(std::move(value), characterLimit_);
  // Unchanged text notifies nobody, so a listener that sets the same text again does not loop.
  if (value == text_) return;
  text_ = std::move(value);
  if (Text* shown = textComponent_.get()) shown->SetText(text_);
  valueChanged_.Invoke(text_);
}

void InputField::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
