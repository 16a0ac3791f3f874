#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything that lives in the scene (game objects and components).
class Object {
 public:
  // Takes the next instance id; destroying the object clears every Ref to it.
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The name (a component shares its game object's); ids are unique in the process, from 1.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  // False once the engine has destroyed the object (not yet when a deferred destroy is pending).
  bool IsAlive() const { return life_->alive; }
  // The token the object's Refs share; it outlives the object and then reads as dead.
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  friend class Engine;

  std::string name_;
  int instanceId_;
  std::shared_ptr<LifeToken> life_;
};

// A weak handle to a scene object: reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  // Empty, or watching `target` (null makes it empty); converts from a Ref of a derived type.
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target while it is alive, else null; dereferencing a dead Ref is undefined.
  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Compares targets as get() sees them: two Refs to destroyed objects are equal (both null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
