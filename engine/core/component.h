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
  // The object it is on, and that object's transform.
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The name and tag are the object's; setting the name renames the object.
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  // Whether the object's tag is exactly `tag`.
  bool CompareTag(const std::string& tag) const;

  // Behaviours can be switched off; other components are always enabled.
  virtual bool enabled() const { return true; }
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The first component of type T (or derived) on this object, its children or its parents, in
  // attachment order, or null; the plural forms answer all of them.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // The life cycle (tests/engine/core/lifecycle_test.cpp states each rule in a test name):
  // - Awake runs once, at the first activation: when the component is attached to an active
  //   object, when its object first becomes active, or when the build that made it ends.
  // - OnEnable runs after Awake and after each later activation (a behaviour only while
  //   enabled).
  // - Start runs once, before the first Update, at the next frame's start.
  // - A component destroyed before its first frame gets no Start or Update.
  // - OnDisable runs at each deactivation; a destroy runs it and OnDestroy at the frame's end.
  // Each frame's order of calls is coded once, in Engine::Step. An exception that escapes a hook
  // is logged and the frame goes on.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Once a frame, after Start and the fixed steps.
  virtual void Update() { overrides_ &= ~kUpdate; }
  // Once a frame, after every Update, the coroutine step and the tweens.
  virtual void LateUpdate() { overrides_ &= ~kLateUpdate; }
  // Once per fixed step of 0.02 s of game time, before the physics step.
  virtual void FixedUpdate() { overrides_ &= ~kFixedUpdate; }
  // The GUI pass, once a frame after LateUpdate: draws this frame's immediate-mode controls
  // (engine/ui/gui.h).
  virtual void OnGUI() { overrides_ &= ~kOnGUI; }
  // At each deactivation of a component that had OnEnable, and before OnDestroy.
  virtual void OnDisable() {}
  // Once, when a component that woke is destroyed (its object's destroy included).
  virtual void OnDestroy() {}
  // The physics step's trigger and contact events, to the behaviours of both objects.
  virtual void OnTriggerEnter(Collider* /*other*/) { overrides_ &= ~kTriggerEnter; }
  virtual void OnTriggerStay(Collider* /*other*/) { overrides_ &= ~kTriggerStay; }
  virtual void OnTriggerExit(Collider* /*other*/) { overrides_ &= ~kTriggerExit; }
  virtual void OnCollisionEnter(const Collision& /*collision*/) { overrides_ &= ~kCollisionEnter; }
  virtual void OnCollisionStay(const Collision& /*collision*/) { overrides_ &= ~kCollisionStay; }
  virtual void OnCollisionExit(const Collision& /*collision*/) { overrides_ &= ~kCollisionExit; }
  // The application was paused or resumed, lost or got the focus, or is quitting.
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
  unsigned overrides_ = kUpdate | kLateUpdate | kFixedUpdate | kOnGUI;  // a bit cleared by each base hook's first run
  bool awoken_ = false;          // set by Engine::WakeComponent before Awake; never cleared
  bool enableNotified_ = false;  // set by Engine::WakeComponent before OnEnable, cleared by SleepComponent
  bool started_ = false;         // set by Engine::RunStarts before Start; never cleared
  bool startQueued_ = false;     // set by Engine::WakeComponent when queued for Start, cleared by RunStarts
  bool destroyQueued_ = false;   // set by Engine::Destroy or DestroyNow; never cleared
};

}  // namespace engine
