/*
 * Opens class handles by name and closes them through one flag that all copies share.
 */
#include "platform/android/bridge/java_class.h"

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_references.h"

namespace platform::android {

JavaClass::JavaClass(std::string className)
    : className_(std::move(className)), disposed_(std::make_shared<std::atomic<bool>>(false)) {
  // Throws before Opened runs, so a failed open adds nothing to the count.
  if (!JavaRuntime::Get().HasClass(className_)) throw JavaException(kClassNotFoundException, className_);
  JavaReferences::Opened();
}

void JavaClass::Dispose() {
  // exchange returns the old flag, so of several racing calls only one lowers the count.
  if (!disposed_->exchange(true)) JavaReferences::Released();
}

bool JavaClass::isDisposed() const { return *disposed_; }

void JavaClass::EnsureOpen(const std::string& action) const {
  if (*disposed_) throw JavaBridgeError("Java class " + className_ + " was disposed: cannot " + action);
}

}  // namespace platform::android
