#pragma once

#include <optional>
#include <string>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kObjectClass = "java.lang.Object";
inline constexpr const char* kStringClass = "java.lang.String";
inline constexpr const char* kThrowableClass = "java.lang.Throwable";
inline constexpr const char* kExceptionClass = "java.lang.Exception";

// A java.lang.Throwable or subclass: its message, as `getMessage` gives it.
class ThrowableInstance final : public JavaInstance {
 public:
  ThrowableInstance(std::string className, std::optional<std::string> message)
      : JavaInstance(std::move(className)), message_(std::move(message)) {}
  // The message; null for a Throwable made without one.
  const std::optional<std::string>& message() const { return message_; }

 private:
  std::optional<std::string> message_;
};

// java.lang.Object, java.lang.String, java.lang.Throwable and java.lang.Exception, each
// Throwable with the constructors () and (String) and `getMessage`.
std::vector<JavaClassDefinition> JavaLangClasses();

}  // namespace platform::android
