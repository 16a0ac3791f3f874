#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/android/bridge/java_instance.h"

namespace platform::android {

class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// One typed Java value: a primitive, a String (which may be null), an object reference or an
// array. Arguments, results, field values and listener arguments all travel as JavaValues.
class JavaValue {
 public:
  enum class Kind { Void, Boolean, Int, Long, Float, Double, String, Object, Array };

  JavaValue() = default;  // no value: the result of a void method
  // The primitives, and a String (nullopt: a null String).
  static JavaValue Boolean(bool value);
  static JavaValue Int(std::int32_t value);
  static JavaValue Long(std::int64_t value);
  static JavaValue Float(float value);
  static JavaValue Double(double value);
  static JavaValue String(std::optional<std::string> value);
  // A reference to a Java object; a null pointer gives a null reference of class Object.
  static JavaValue Object(std::shared_ptr<JavaInstance> instance);
  // A null reference declared as `className`.
  static JavaValue Null(std::string className = "java.lang.Object");
  // An array whose elements all have `elementDescriptor` ("I", "Ljava/lang/String;").
  // An element that does not fit the descriptor throws JavaBridgeError.
  static JavaValue Array(std::string elementDescriptor, std::vector<JavaValue> elements);

  // Which alternative the value holds.
  Kind kind() const { return static_cast<Kind>(value_.index()); }
  // The Java type descriptor: "Z", "Ljava/lang/String;", "Landroid/os/Bundle;", "[I"; "V" for no value.
  std::string descriptor() const;
  // A null String, object reference or array.
  bool isNull() const;

  // Typed reads; each throws JavaBridgeError when the value is of another kind.
  bool boolValue() const;
  std::int32_t intValue() const;
  std::int64_t longValue() const;
  float floatValue() const;
  double doubleValue() const;
  const std::optional<std::string>& stringValue() const;
  // The referenced object; null for a null reference.
  const std::shared_ptr<JavaInstance>& instance() const;
  const std::vector<JavaValue>& elements() const;

  // The value as a C++ type that can cross the bridge (see JavaType); a type without a JavaType
  // does not compile, and a value of another kind throws JavaBridgeError.
  template <class T>
  T As() const;

  // A short text for records and messages: 42, 1.5f, "text", null, android.os.Bundle@1, [1, 2].
  std::string ToString() const;

  // Primitives and strings compare by value, objects and arrays by identity.
  friend bool operator==(const JavaValue& a, const JavaValue& b);

 private:
  struct ObjectRef {
    std::shared_ptr<JavaInstance> instance;
    std::string className;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
  };
  struct ArrayRef {
    std::string elementDescriptor;
    std::shared_ptr<const std::vector<JavaValue>> elements;
    friend bool operator==(const ArrayRef&, const ArrayRef&) = default;
  };

  [[noreturn]] void WrongKind(std::string_view wanted) const;

  std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::optional<std::string>,
               ObjectRef, ArrayRef>
      value_;
};

// How a C++ type crosses the bridge: its Java descriptor, and the conversions to and from a
// JavaValue. Specialised for bool, 32- and 64-bit signed integers, float, double, strings,
// vectors (Java arrays), JavaValue, JavaObject and proxies. Java has no unsigned types, so
// unsigned integers have no specialisation and do not compile.
template <class T, class Enable = void>
struct JavaType;

// The JavaValue of a C++ value, through its JavaType (a type without one does not compile).
template <class T>
JavaValue ToJava(const T& value) {
  return JavaType<std::decay_t<T>>::To(value);
}

template <class T>
T JavaValue::As() const {
  return JavaType<T>::From(*this);
}

// A void result: its descriptor only, for the calls' return type.
template <>
struct JavaType<void> {
  static std::string Descriptor() { return "V"; }
};

// The value itself: any descriptor fits.
template <>
struct JavaType<JavaValue> {
  static std::string Descriptor() { return {}; }
  static JavaValue To(const JavaValue& value) { return value; }
  static JavaValue From(const JavaValue& value) { return value; }
};

// The primitives: their descriptors, and reads that throw JavaBridgeError on another kind.
template <>
struct JavaType<bool> {
  static std::string Descriptor() { return "Z"; }
  static JavaValue To(bool value) { return JavaValue::Boolean(value); }
  static bool From(const JavaValue& value) { return value.boolValue(); }
};

template <class T>
struct JavaType<T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4>> {
  static std::string Descriptor() { return "I"; }
  static JavaValue To(T value) { return JavaValue::Int(value); }
  static T From(const JavaValue& value) { return value.intValue(); }
};

template <class T>
struct JavaType<T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8>> {
  static std::string Descriptor() { return "J"; }
  static JavaValue To(T value) { return JavaValue::Long(value); }
  static T From(const JavaValue& value) { return value.longValue(); }
};

template <>
struct JavaType<float> {
  static std::string Descriptor() { return "F"; }
  static JavaValue To(float value) { return JavaValue::Float(value); }
  static float From(const JavaValue& value) { return value.floatValue(); }
};

template <>
struct JavaType<double> {
  static std::string Descriptor() { return "D"; }
  static JavaValue To(double value) { return JavaValue::Double(value); }
  static double From(const JavaValue& value) { return value.doubleValue(); }
};

inline constexpr const char* kStringDescriptor = "Ljava/lang/String;";

// A String read as std::string must not be null (JavaBridgeError); read it as
// std::optional<std::string> where null is possible.
template <>
struct JavaType<std::string> {
  static std::string Descriptor() { return kStringDescriptor; }
  static JavaValue To(const std::string& value) { return JavaValue::String(value); }
  static std::string From(const JavaValue& value);
};

// A String that may be null.
template <>
struct JavaType<std::optional<std::string>> {
  static std::string Descriptor() { return kStringDescriptor; }
  static JavaValue To(const std::optional<std::string>& value) { return JavaValue::String(value); }
  static std::optional<std::string> From(const JavaValue& value) { return value.stringValue(); }
};

// Text that is only passed to Java (a null const char* becomes a null String).
template <>
struct JavaType<std::string_view> {
  static JavaValue To(std::string_view value) { return JavaValue::String(std::string(value)); }
};

template <>
struct JavaType<const char*> {
  static JavaValue To(const char* value) {
    return value ? JavaValue::String(std::string(value)) : JavaValue::String(std::nullopt);
  }
};

template <>
struct JavaType<char*> : JavaType<const char*> {};

// A Java array of T's type; reading a value that is not an array throws JavaBridgeError.
template <class T>
struct JavaType<std::vector<T>> {
  static std::string Descriptor() { return "[" + JavaType<T>::Descriptor(); }
  static JavaValue To(const std::vector<T>& values) {
    std::vector<JavaValue> elements;
    elements.reserve(values.size());
    for (const T& v : values) elements.push_back(JavaType<T>::To(v));
    return JavaValue::Array(JavaType<T>::Descriptor(), std::move(elements));
  }
  static std::vector<T> From(const JavaValue& value) {
    std::vector<T> values;
    for (const JavaValue& e : value.elements()) values.push_back(JavaType<T>::From(e));
    return values;
  }
};

}  // namespace platform::android
