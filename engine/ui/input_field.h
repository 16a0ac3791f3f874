#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class Text;

// An editable text value. The value is cut to the character limit (counted in Unicode code
// points; 0 means no limit), shown as written (tags are not colours here) by its text
// component if it has one, and every change is raised as valueChanged with the new value.
class InputField : public Behaviour {
 public:
  // The value as UTF-8; a value set longer than the limit is cut, and one equal to the current
  // value raises nothing.
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Zero (no limit, at first) or more; a lower limit cuts the current value at once, and a
  // negative one throws std::invalid_argument and changes nothing.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  // The Text that shows the value (null at first, and once destroyed); setting one turns its
  // rich text off and writes the value into it.
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);

  // Raised with the new value after each change; a handler that throws is logged.
  Event<const std::string&>& valueChanged() { return valueChanged_; }

  void Awake() override;

 private:
  void Apply(std::string value);

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Event<const std::string&> valueChanged_;
};

}  // namespace engine
