#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/data_read_context.h"

namespace FeskTools {

// A base for components of which one copy lives across scene loads. `Instance` finds the
// copy in the scene if none was recorded; a later copy logs an error and removes itself at
// once. Derived types override Init, which runs once when the copy is first recorded.
template <class T>
class SceneSingleton : public engine::Behaviour {
 public:
  // The recorded copy, else the first one found in the scene (recorded and initialised), else null.
  static T* Instance() {
    if (!m_Instance) {
      T* found = engine::FindObjectOfType<T>();
      if (!found) return nullptr;
      m_Instance = found;
      if (!_isInitialized) {
        _isInitialized = true;
        found->Init();
      }
    }
    return m_Instance.get();
  }

  // Stored only; nothing reads it.
  static bool isTemporaryInstance() { return isTemporaryInstance_; }
  static void SetIsTemporaryInstance(bool value) { isTemporaryInstance_ = value; }

  // Runs once, when the copy is first recorded.
  virtual void Init() {}

  void Awake() override {
    if (!m_Instance) {
      m_Instance = static_cast<T*>(this);
    } else if (m_Instance.get() != this) {
      engine::Debug::LogError("Another instance of " + engine::DataTypeName(typeid(T)) +
                              " is already exist! Destroying self...");
      engine::DestroyImmediate(this);
      return;
    }
    if (!_isInitialized) {
      engine::DontDestroyOnLoad(gameObject());
      _isInitialized = true;
      Init();
    }
  }

  void OnApplicationQuit() override { m_Instance = nullptr; }

  // Only the recorded copy's end resets the state; a removed duplicate leaves it alone.
  void OnDestroy() override {
    if (m_Instance.get() == this) {
      m_Instance = nullptr;
      _isInitialized = false;
    }
  }

 protected:
  static inline engine::Ref<T> m_Instance;
  static inline bool isTemporaryInstance_ = false;
  static inline bool _isInitialized = false;
};

}  // namespace FeskTools
