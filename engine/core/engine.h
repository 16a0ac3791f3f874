#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class CoroutineScheduler;

// A part of the engine that takes part in the frame (input, physics, tweens, UI events).
// Systems run in ascending order() within each step, then in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  virtual void OnFrameStart() {}     // before physics and Update: input, pointer routing
  virtual void OnFixedStep() {}      // after each round of FixedUpdate: the physics step
  virtual void OnAfterUpdate() {}    // after Update and the coroutine step: tweens
  virtual void OnAfterLateUpdate() {}
  virtual void OnBeforeGui() {}      // around the GUI pass (every behaviour's OnGUI), after LateUpdate
  virtual void OnAfterGui() {}
  virtual void OnEndOfFrame() {}     // after end-of-frame coroutines, before destroys
};

enum class LoadHook {
  AfterCodeLoaded,        // before anything of the first scene exists
  BeforeFirstSceneLoad,
  AfterFirstSceneLoad,    // after the first scene's objects were created and woken, before Start
};

// The runtime: owns every scene object, runs the frames. One engine is current at a time
// (the process's, or a test's); the static scene API works on it.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();
  static bool IsMainThread();

  // One frame of `deltaTime` unscaled seconds.
  void Step(float deltaTime);
  int stepCount() const { return stepCount_; }

  // Runs the load hooks and loads the first scene at once.
  void LoadFirstScene(const std::string& name);
  void AddLoadHook(LoadHook when, std::function<void()> hook);

  // Deferred: the last request of a frame wins, at the end of that frame.
  void RequestSceneLoad(const std::string& name);
  void RegisterScene(std::string name, std::function<void()> builder);
  bool HasScene(const std::string& name) const;
  const std::string& activeSceneName() const { return activeScene_; }

  void RegisterTemplate(std::string name, std::function<GameObject*()> builder);
  bool HasTemplate(const std::string& name) const;
  // Runs a template's builder; the new objects wake when the outermost build ends.
  GameObject* BuildTemplate(const std::string& name, const std::function<void(GameObject*)>& place);

  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;

  CoroutineScheduler& coroutines() { return *coroutines_; }

  // Objects created inside a build scope wake (Awake, OnEnable) together when it ends.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  void Destroy(Object* target, float delaySeconds);
  void DestroyImmediate(Object* target);
  void MarkDontDestroyOnLoad(GameObject* object);

  // Live objects in creation order.
  template <class Visit>
  void ForEachObject(Visit&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i] && objects_[i]->IsAlive()) visit(objects_[i].get());
    }
  }
  std::size_t objectCount() const { return liveObjects_; }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }

  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  struct PendingDestroy {
    Ref<Object> target;
    double atTime;
  };

  GameObject* AddObject(std::unique_ptr<GameObject> object);
  void WakeComponent(Component& component);
  void SleepComponent(Component& component);
  void OnActiveInHierarchyChanged(GameObject& object, bool active);
  void OnComponentAttached(Component& component);
  void OnRootsChanged(Transform& transform, bool isRoot);
  void EndBuild();
  void RunLoadHooks(LoadHook when);
  void RunStarts();
  void RunGuiPass();
  template <class Call>
  void Dispatch(unsigned mask, Call&& call);
  template <class Call>
  void ForEachSystem(Call&& call);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void LoadScene(const std::string& name);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; nulls until compacted
  std::vector<std::unique_ptr<Object>> graveyard_;    // destroyed, freed at the end of the frame
  std::vector<Transform*> roots_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Ref<GameObject>> buildQueue_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  std::map<std::string, std::function<void()>> scenes_;
  std::map<std::string, std::function<GameObject*()>> templates_;
  std::map<LoadHook, std::vector<std::function<void()>>> loadHooks_;
  std::unique_ptr<CoroutineScheduler> coroutines_;  // engine/core/detail: the engine's own
  std::string activeScene_;
  std::string pendingScene_;
  bool firstSceneLoaded_ = false;
  int buildDepth_ = 0;
  int stepCount_ = 0;
  double fixedAccumulator_ = 0;
  std::size_t liveObjects_ = 0;
  std::uint64_t nextCreationOrder_ = 0;
  bool objectsDirty_ = false;
  std::thread::id mainThread_;
};

template <class T>
T& Engine::GetSystem() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto system = std::make_unique<T>();
  T* raw = system.get();
  auto at = systems_.begin();
  while (at != systems_.end() && at->second->order() <= raw->order()) ++at;
  systems_.emplace(at, std::type_index(typeid(T)), std::move(system));
  return *raw;
}

template <class T>
T* Engine::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace engine
