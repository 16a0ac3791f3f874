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
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int characterLimit() const { return characterLimit_; }
  // Zero or more; a lower limit cuts the current value at once.
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);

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
