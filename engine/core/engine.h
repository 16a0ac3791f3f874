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
  // Lower runs first within each hook; systems of equal order keep the order they were added.
  virtual int order() const { return 0; }
  virtual void OnFrameStart() {}     // before physics and Update: input, pointer routing
  virtual void OnFixedStep() {}      // after each round of FixedUpdate: the physics step
  virtual void OnAfterUpdate() {}    // after Update and the coroutine step: tweens
  virtual void OnAfterLateUpdate() {}  // after every LateUpdate, before the GUI pass
  virtual void OnBeforeGui() {}      // around the GUI pass (every behaviour's OnGUI), after LateUpdate
  virtual void OnAfterGui() {}       // after every OnGUI, before end-of-frame coroutines
  virtual void OnEndOfFrame() {}     // after end-of-frame coroutines, before destroys
};

// When a hook given to AddLoadHook runs; each stage happens once per engine.
enum class LoadHook {
  AfterCodeLoaded,        // before anything of the first scene exists
  BeforeFirstSceneLoad,   // after the AfterCodeLoaded hooks, still before the first scene
  AfterFirstSceneLoad,    // after the first scene's objects were created and woken, before Start
};

// The runtime: owns every scene object, runs the frames. One engine is current at a time
// (the process's, or a test's); the static scene API works on it.
class Engine {
 public:
  // Becomes the current engine and resets Time; throws std::logic_error if one already runs.
  Engine();
  // Destroys every object (OnDisable, OnDestroy run), stops coroutines and systems, and
  // leaves no engine current.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; throws std::logic_error when none runs (TryCurrent gives null then).
  static Engine& Current();
  static Engine* TryCurrent();
  // True on the thread that made the current engine; false on others and when none runs.
  static bool IsMainThread();

  // One frame of `deltaTime` unscaled seconds (a negative value counts as 0), in the order
  // written in engine.cpp; the fixed steps it runs take at most Time::kMaximumDeltaTime.
  void Step(float deltaTime);
  // How many times Step has run on this engine.
  int stepCount() const { return stepCount_; }

  // Runs the load hooks and loads the first scene at once; an unregistered name logs an
  // error and loads nothing (the AfterFirstSceneLoad hooks then wait).
  void LoadFirstScene(const std::string& name);
  // Queues `hook` for its stage; one whose stage has passed runs at once. A throwing hook is
  // logged and the rest still run.
  void AddLoadHook(LoadHook when, std::function<void()> hook);

  // Deferred: the last request of a frame wins, at the end of that frame; loading destroys
  // every root not marked DontDestroyOnLoad. An unregistered name is logged then, and the
  // scene stays.
  void RequestSceneLoad(const std::string& name);
  // Adds or replaces the builder that creates a scene's objects when it loads.
  void RegisterScene(std::string name, std::function<void()> builder);
  bool HasScene(const std::string& name) const;
  // The last scene loaded; empty before the first one.
  const std::string& activeSceneName() const { return activeScene_; }

  // Adds or replaces the builder of a named template; it returns the root it made.
  void RegisterTemplate(std::string name, std::function<GameObject*()> builder);
  bool HasTemplate(const std::string& name) const;
  // Runs a template's builder, then `place` (may be empty) on its root; the new objects wake
  // when the outermost build ends. An unknown name logs an error and gives null, as does a
  // builder that throws (logged).
  GameObject* BuildTemplate(const std::string& name, const std::function<void(GameObject*)>& place);

  // The engine's one system of type T, made (default-constructed) at the first call; it joins
  // the frame from the next step when made during one.
  template <class T>
  T& GetSystem();
  // The system of type T if it was made, else null.
  template <class T>
  T* FindSystem() const;

  // The engine's coroutine scheduler (engine/core/detail); behaviours start coroutines on it.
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

  // Destroys a game object (with its children) or component at the end of the frame at
  // least `delaySeconds` of scaled time away; null or dead targets are ignored.
  void Destroy(Object* target, float delaySeconds);
  // Destroys at once (OnDisable, OnDestroy); null or dead targets are ignored, and a
  // Transform logs an error and stays (destroy its game object instead).
  void DestroyImmediate(Object* target);
  // Keeps the object's root, with everything under it, through scene loads; null is ignored.
  void MarkDontDestroyOnLoad(GameObject* object);

  // Live objects in creation order.
  template <class Visit>
  void ForEachObject(Visit&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i] && objects_[i]->IsAlive()) visit(objects_[i].get());
    }
  }
  // Live game objects, and the transforms with no parent in the order they became roots.
  std::size_t objectCount() const { return liveObjects_; }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }

  // Pass the application's pause, focus and quit to every started, enabled component of an
  // active object (OnApplicationPause and the rest); a throwing handler is logged.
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
