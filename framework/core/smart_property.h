#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "framework/utility/to_text.h"

namespace Tessarin {

// A value holder seen without its value type.
class ISmartProperty {
 public:
  virtual ~ISmartProperty() = default;
  // A copy of the value in a std::any.
  virtual std::any GetValueObject() const = 0;
  // A value of another type than the holder's is a std::bad_any_cast.
  virtual void SetValueObject(const std::any& value) = 0;
  virtual engine::Event<ISmartProperty&>& SmartPropertyValueChanged() = 0;
};

// An observable value: writing a different value raises ValueChanged (new value),
// ValueChangedFrom (old, new) and SmartPropertyValueChanged (the holder). Main thread only.
template <class T>
class SmartProperty : public ISmartProperty {
 public:
  SmartProperty() = default;
  // A holder of `value`, or of T's default; nobody subscribes yet.
  explicit SmartProperty(T value) : storedValue_(std::move(value)) {}
  // The value made in place from `arguments`.
  template <class... A>
  explicit SmartProperty(std::in_place_t, A&&... arguments) : storedValue_(std::forward<A>(arguments)...) {}
  SmartProperty(const SmartProperty&) = delete;
  SmartProperty& operator=(const SmartProperty&) = delete;

  // The value; SetValue stores `value` and raises the change events when it differs from it.
  virtual const T& Value() const { return storedValue_; }
  virtual void SetValue(T value) {
    T old = storedValue_;
    if (Update(std::move(value))) SendUpdateEvent(old);
  }
  // Stores a differing value without raising events; whether it changed.
  bool Update(T value) {
    if (value == storedValue_) return false;
    storedValue_ = std::move(value);
    return true;
  }
  // Raises the change events for a value stored earlier with Update.
  void SendUpdateEvent(const T& oldValue) {
    if (!events_) return;
    const T current = storedValue_;
    events_->valueChanged.Invoke(current);
    events_->valueChangedFrom.Invoke(oldValue, current);
    events_->smartPropertyValueChanged.Invoke(*this);
  }

  // The events, made on first use.
  engine::Event<const T&>& ValueChanged() { return events().valueChanged; }
  engine::Event<const T&, const T&>& ValueChangedFrom() { return events().valueChangedFrom; }
  engine::Event<ISmartProperty&>& SmartPropertyValueChanged() override { return events().smartPropertyValueChanged; }

  // The value, and its text form (ToText).
  operator const T&() const { return Value(); }
  std::string ToString() const { return ToText(Value()); }

  // A new holder with the same value (and kind), without subscribers.
  virtual std::shared_ptr<SmartProperty> Clone() const { return std::make_shared<SmartProperty>(storedValue_); }

  std::any GetValueObject() const override { return Value(); }
  void SetValueObject(const std::any& value) override { SetValue(std::any_cast<T>(value)); }

 private:
  struct Events {
    engine::Event<const T&> valueChanged;
    engine::Event<const T&, const T&> valueChangedFrom;
    engine::Event<ISmartProperty&> smartPropertyValueChanged;
  };
  // Made on first subscription: a tree holds many values and few are observed.
  Events& events() {
    if (!events_) events_ = std::make_unique<Events>();
    return *events_;
  }

  T storedValue_{};
  std::unique_ptr<Events> events_;
};

}  // namespace Tessarin
