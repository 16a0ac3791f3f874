/*
 * Joins the Java class and message into the text of the error and keeps both parts for callers.
 */
#include "platform/android/bridge/java_exception.h"

#include <utility>

namespace platform::android {

// The base is initialised before the members, so the text is built before the strings are moved
// away.
JavaException::JavaException(std::string javaClassName, std::string message)
    : engine::TracedError(javaClassName + ": " + message),
      javaClassName_(std::move(javaClassName)),
      javaMessage_(std::move(message)) {}

}  // namespace platform::android
