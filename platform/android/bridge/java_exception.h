#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/exception_boundary.h"

namespace platform::android {

// A Java exception that crossed the bridge: thrown by a Java method, constructor or field
// read, or by the lookup of a class or member that does not exist.
class JavaException : public engine::TracedError {
 public:
  // The exception of `javaClassName` with its message (its what() names both).
  JavaException(std::string javaClassName, std::string message);

  // The Java class of the exception, e.g. "java.lang.IllegalStateException".
  const std::string& javaClassName() const { return javaClassName_; }
  // The message the Java side gave.
  const std::string& javaMessage() const { return javaMessage_; }

 private:
  std::string javaClassName_;
  std::string javaMessage_;
};

// Misuse of the bridge on the C++ side: a released or null handle, a value read as another
// type than it has, arguments that fit no signature unambiguously.
class JavaBridgeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Java exception classes the bridge itself raises.
inline constexpr const char* kClassNotFoundException = "java.lang.ClassNotFoundException";
inline constexpr const char* kNoSuchMethodError = "java.lang.NoSuchMethodError";
inline constexpr const char* kNoSuchFieldError = "java.lang.NoSuchFieldError";
inline constexpr const char* kNullPointerException = "java.lang.NullPointerException";

}  // namespace platform::android
