/*
 * Builds, reads, prints and compares typed Java values held in one variant. The factories choose
 * the alternative by type, and kind() is that alternative's index, so the Kind enumerators and the
 * variant's alternatives must stay in the same order. Every typed read checks the kind first and
 * goes through WrongKind on a mismatch, which throws with the text from ToString. Object
 * references and array contents are held by shared pointers, so copying a value copies neither the
 * object nor the elements.
 */
#include "platform/android/bridge/java_value.h"

#include <charconv>
#include <cstdio>

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

const char* KindName(JavaValue::Kind kind) {
  switch (kind) {
    case JavaValue::Kind::Void: return "void";
    case JavaValue::Kind::Boolean: return "boolean";
    case JavaValue::Kind::Int: return "int";
    case JavaValue::Kind::Long: return "long";
    case JavaValue::Kind::Float: return "float";
    case JavaValue::Kind::Double: return "double";
    case JavaValue::Kind::String: return "String";
    case JavaValue::Kind::Object: return "object";
    case JavaValue::Kind::Array: return "array";
  }
  return "?";
}

std::string ShortestText(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same value, so
  // 1.0 becomes "1". It adds no terminating zero, hence the string is built from the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A separate overload keeps float precision: 0.1f prints as 0.1, whereas widening it to double
// first would print 0.10000000149011612.
std::string ShortestText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

JavaValue JavaValue::Boolean(bool value) {
  JavaValue v;
  v.value_.emplace<bool>(value);
  return v;
}

JavaValue JavaValue::Int(std::int32_t value) {
  JavaValue v;
  v.value_.emplace<std::int32_t>(value);
  return v;
}

JavaValue JavaValue::Long(std::int64_t value) {
  JavaValue v;
  v.value_.emplace<std::int64_t>(value);
  return v;
}

JavaValue JavaValue::Float(float value) {
  JavaValue v;
  v.value_.emplace<float>(value);
  return v;
}

JavaValue JavaValue::Double(double value) {
  JavaValue v;
  v.value_.emplace<double>(value);
  return v;
}

// An empty optional makes a null String, which keeps the String kind and its descriptor, unlike
// the object reference made by Null.
JavaValue JavaValue::String(std::optional<std::string> value) {
  JavaValue v;
  v.value_.emplace<std::optional<std::string>>(std::move(value));
  return v;
}

JavaValue JavaValue::Object(std::shared_ptr<JavaInstance> instance) {
  if (!instance) return Null();
  JavaValue v;
  // The name is copied before the pointer is moved away below; afterwards `instance` is null and
  // could not be asked.
  std::string className = instance->className();
  v.value_.emplace<ObjectRef>(ObjectRef{std::move(instance), std::move(className)});
  return v;
}

JavaValue JavaValue::Null(std::string className) {
  JavaValue v;
  v.value_.emplace<ObjectRef>(ObjectRef{nullptr, std::move(className)});
  return v;
}

JavaValue JavaValue::Array(std::string elementDescriptor, std::vector<JavaValue> elements) {
  // Descriptors must match exactly, with no subclass lookup, but a null String or reference fits
  // any reference element type, whatever class it was declared with. An int in an array of "J"
  // throws. An empty list passes and gives an empty array, not a null one.
  for (const JavaValue& e : elements) {
    if (e.descriptor() != elementDescriptor && !(IsReferenceDescriptor(elementDescriptor) && e.isNull())) {
      throw JavaBridgeError("array of " + elementDescriptor + " cannot hold " + e.ToString());
    }
  }
  JavaValue v;
  // The elements become const and shared here, so copies of the value see the same contents and
  // compare equal by pointer.
  v.value_.emplace<ArrayRef>(
      ArrayRef{std::move(elementDescriptor), std::make_shared<const std::vector<JavaValue>>(std::move(elements))});
  return v;
}

std::string JavaValue::descriptor() const {
  switch (kind()) {
    case Kind::Void: return "V";
    case Kind::Boolean: return "Z";
    case Kind::Int: return "I";
    case Kind::Long: return "J";
    case Kind::Float: return "F";
    case Kind::Double: return "D";
    case Kind::String: return kStringDescriptor;
    // This also works for a null reference, which carries its declared class:
    // Null("java.util.List") gives "Ljava/util/List;".
    case Kind::Object: return DescriptorOf(std::get<ObjectRef>(value_).className);
    case Kind::Array: return "[" + std::get<ArrayRef>(value_).elementDescriptor;
  }
  return "V";
}

bool JavaValue::isNull() const {
  switch (kind()) {
    case Kind::String: return !std::get<std::optional<std::string>>(value_).has_value();
    case Kind::Object: return !std::get<ObjectRef>(value_).instance;
    case Kind::Array: return !std::get<ArrayRef>(value_).elements;
    // Primitives and void are never null.
    default: return false;
  }
}

// Does not return, so the readers below reach std::get only with the right kind. There is no
// numeric widening or narrowing: intValue() on Long(42) throws "Java value 42L (long) read as
// int".
void JavaValue::WrongKind(std::string_view wanted) const {
  throw JavaBridgeError("Java value " + ToString() + " (" + KindName(kind()) + ") read as " + std::string(wanted));
}

bool JavaValue::boolValue() const {
  if (kind() != Kind::Boolean) WrongKind("boolean");
  return std::get<bool>(value_);
}

std::int32_t JavaValue::intValue() const {
  if (kind() != Kind::Int) WrongKind("int");
  return std::get<std::int32_t>(value_);
}

std::int64_t JavaValue::longValue() const {
  if (kind() != Kind::Long) WrongKind("long");
  return std::get<std::int64_t>(value_);
}

float JavaValue::floatValue() const {
  if (kind() != Kind::Float) WrongKind("float");
  return std::get<float>(value_);
}

double JavaValue::doubleValue() const {
  if (kind() != Kind::Double) WrongKind("double");
  return std::get<double>(value_);
}

// A null String is not an error here; the caller receives an empty optional. The reference points
// into this value and must not outlive it.
const std::optional<std::string>& JavaValue::stringValue() const {
  if (kind() != Kind::String) WrongKind("String");
  return std::get<std::optional<std::string>>(value_);
}

const std::shared_ptr<JavaInstance>& JavaValue::instance() const {
  if (kind() != Kind::Object) WrongKind("object");
  return std::get<ObjectRef>(value_).instance;
}

const std::vector<JavaValue>& JavaValue::elements() const {
  if (kind() != Kind::Array) WrongKind("array");
  const auto& elements = std::get<ArrayRef>(value_).elements;
  // A null array has no vector to refer to, so it throws instead of passing for an empty one.
  if (!elements) throw JavaBridgeError("elements of a null Java array read");
  return *elements;
}

std::string JavaValue::ToString() const {
  switch (kind()) {
    case Kind::Void: return "void";
    case Kind::Boolean: return std::get<bool>(value_) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<std::int32_t>(value_));
    // The L suffix here and the f on floats let messages tell 42 from 42L, and 1.5 from 1.5f.
    case Kind::Long: return std::to_string(std::get<std::int64_t>(value_)) + "L";
    case Kind::Float: return ShortestText(std::get<float>(value_)) + "f";
    case Kind::Double: return ShortestText(std::get<double>(value_));
    case Kind::String: {
      const auto& text = std::get<std::optional<std::string>>(value_);
      // Quotes separate the text "null" from a null String. Quotes inside the text are not
      // escaped.
      return text ? "\"" + *text + "\"" : "null";
    }
    case Kind::Object: {
      const ObjectRef& ref = std::get<ObjectRef>(value_);
      if (!ref.instance) return "null";
      char address[32];
      // The address tells apart two instances of one class; its format depends on the platform's
      // %p.
      std::snprintf(address, sizeof address, "@%p", static_cast<const void*>(ref.instance.get()));
      return ref.className + address;
    }
    case Kind::Array: {
      const ArrayRef& ref = std::get<ArrayRef>(value_);
      if (!ref.elements) return "null";
      std::string text = "[";
      for (std::size_t i = 0; i < ref.elements->size(); ++i) {
        if (i > 0) text += ", ";
        // Nested arrays are printed by recursion, as in [[1, 2], [3]].
        text += (*ref.elements)[i].ToString();
      }
      return text + "]";
    }
  }
  return {};
}

// The variant compares the kind first, so Int(1) and Long(1) differ. Object references also
// compare their class names, so nulls declared as different classes are unequal. Two arrays built
// separately from the same elements are unequal too, because their vectors have different
// addresses.
bool operator==(const JavaValue& a, const JavaValue& b) { return a.value_ == b.value_; }

std::string JavaType<std::string>::From(const JavaValue& value) {
  const std::optional<std::string>& text = value.stringValue();
  // Null is refused because std::string cannot express it, and returning "" would hide the
  // difference from an empty Java String.
  if (!text) throw JavaBridgeError("a null Java String was read as a C++ string");
  return *text;
}

}  // namespace platform::android
