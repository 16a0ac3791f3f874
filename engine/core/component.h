#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A part of a game object. The engine calls the life-cycle methods below; override any of
// them. The base versions of Update, LateUpdate, FixedUpdate, OnGUI and of the six trigger
// and collision handlers only tell the engine that a component has none, so that frames and
// physics skip it from then on; an override must not call them.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Behaviours can be switched off; other components are always enabled.
  virtual bool enabled() const { return true; }
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { overrides_ &= ~kUpdate; }
  virtual void LateUpdate() { overrides_ &= ~kLateUpdate; }
  virtual void FixedUpdate() { overrides_ &= ~kFixedUpdate; }
  // The GUI pass, once a frame after LateUpdate: draws this frame's immediate-mode controls
  // (engine/ui/gui.h).
  virtual void OnGUI() { overrides_ &= ~kOnGUI; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) { overrides_ &= ~kTriggerEnter; }
  virtual void OnTriggerStay(Collider* /*other*/) { overrides_ &= ~kTriggerStay; }
  virtual void OnTriggerExit(Collider* /*other*/) { overrides_ &= ~kTriggerExit; }
  virtual void OnCollisionEnter(const Collision& /*collision*/) { overrides_ &= ~kCollisionEnter; }
  virtual void OnCollisionStay(const Collision& /*collision*/) { overrides_ &= ~kCollisionStay; }
  virtual void OnCollisionExit(const Collision& /*collision*/) { overrides_ &= ~kCollisionExit; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The physics handlers, as bits for `MayHandle`.
  static constexpr unsigned kTriggerEnter = 8, kTriggerStay = 16, kTriggerExit = 32;
  static constexpr unsigned kCollisionEnter = 64, kCollisionStay = 128, kCollisionExit = 256;
  static constexpr unsigned kTriggerHandlers = kTriggerEnter | kTriggerStay | kTriggerExit;
  static constexpr unsigned kCollisionHandlers = kCollisionEnter | kCollisionStay | kCollisionExit;
  // Whether the component may answer one of `handlers`: a behaviour (only behaviours hear
  // physics) whose base version of it has not run yet.
  bool MayHandle(unsigned handlers) const { return overrides_ & handlers; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;

  static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kOnGUI = 512;

  GameObject* gameObject_ = nullptr;
  unsigned overrides_ = kUpdate | kLateUpdate | kFixedUpdate | kOnGUI;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
