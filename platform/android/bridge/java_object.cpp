/*
 * Keeps a Java object in a Reference block that handle copies share, so disposing one copy
 * disposes them all. A null handle has no block, so methods that read the block test for that
 * first, then take its mutex. The open count rises once when a block is made and falls once at its
 * first Dispose.
 */
#include "platform/android/bridge/java_object.h"

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_references.h"

namespace platform::android {

JavaObject::JavaObject(std::shared_ptr<JavaInstance> instance) {
  if (!instance) return;
  reference_ = std::make_shared<Reference>();
  // Copied before the move below empties `instance`; errors can still name the class after
  // Dispose.
  reference_->className = instance->className();
  reference_->instance = std::move(instance);
  JavaReferences::Opened();
}

void JavaObject::Dispose() {
  if (!reference_) return;
  std::lock_guard lock(reference_->mutex);
  if (reference_->disposed) return;
  // Drops only the block's share: a call already running keeps the object alive through the
  // pointer Target returned.
  reference_->instance.reset();
  reference_->disposed = true;
  JavaReferences::Released();
}

bool JavaObject::isDisposed() const {
  // A null handle stays false even after Dispose, which does nothing for it.
  if (!reference_) return false;
  std::lock_guard lock(reference_->mutex);
  return reference_->disposed;
}

bool JavaObject::isNull() const { return !reference_; }

std::string JavaObject::className() const {
  if (!reference_) return "java.lang.Object";
  std::lock_guard lock(reference_->mutex);
  if (reference_->disposed) throw JavaBridgeError("class of a disposed Java object " + reference_->className + " read");
  return reference_->className;
}

std::shared_ptr<JavaInstance> JavaObject::instance() const {
  if (!reference_) return nullptr;
  std::lock_guard lock(reference_->mutex);
  if (reference_->disposed) throw JavaBridgeError("disposed Java object " + reference_->className + " used");
  return reference_->instance;
}

std::shared_ptr<JavaInstance> JavaObject::Target(const std::string& action) const {
  if (!reference_) throw JavaBridgeError("null Java object: cannot " + action);
  std::lock_guard lock(reference_->mutex);
  if (reference_->disposed) {
    throw JavaBridgeError("Java object " + reference_->className + " was disposed: cannot " + action);
  }
  return reference_->instance;
}

}  // namespace platform::android
