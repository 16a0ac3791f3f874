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
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }

  // False once the engine has destroyed the object (not yet when a deferred destroy is pending).
  bool IsAlive() const { return life_->alive; }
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
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
