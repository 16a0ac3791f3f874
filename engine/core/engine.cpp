/*
 * Carries one engine's objects, scenes and systems from creation through each frame to teardown.
 * Step advances the clock, runs starts, fixed steps, updates, coroutines and the GUI pass in a
 * fixed order, and leaves queued destroys, the pending scene load and the freeing of memory to its
 * end. New objects enter through AddObject and wake through WakeComponent, or together when the
 * outermost BuildScope closes. Destroyed ones are marked dead and parked in graveyard_, so raw
 * pointers held further up the call stack stay readable until Compact runs. Lists that callbacks
 * can change are copied, moved out or walked by index.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/detail/coroutine_scheduler.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Engine* current = nullptr;

// The event is a function-local static, so it outlives any one engine; the destructor therefore
// clears its handlers.
Event<const Scene&>& SceneLoadedEvent() {
  static Event<const Scene&> event;
  return event;
}
}  // namespace

Engine::Engine() : coroutines_(std::make_unique<CoroutineScheduler>()) {
  // Throwing here means ~Engine does not run for this object, so the engine already running stays
  // current.
  if (current) throw std::logic_error("only one engine can run at a time");
  current = this;
  mainThread_ = std::this_thread::get_id();
  Time::state() = {};
}

Engine::~Engine() {
  // Coroutines stop before the objects they work on are torn down; the second StopAll below ends
  // those that OnDestroy handlers started.
  coroutines_->StopAll();
  // Objects made by OnDestroy handlers are destroyed too; a few rounds settle every case.
  for (int round = 0; round < 8 && liveObjects_ > 0; ++round) {
    // Walks a copy, because DestroyNow erases each root from roots_.
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
      if (root->IsAlive()) DestroyNow(*root->gameObject());
    }
  }
  coroutines_->StopAll();
  // Objects are freed before the systems, and current is still set, so component destructors can
  // reach both. Systems then go from last to first.
  graveyard_.clear();
  objects_.clear();
  while (!systems_.empty()) systems_.pop_back();
  SceneLoadedEvent().Clear();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

bool Engine::IsMainThread() { return current && std::this_thread::get_id() == current->mainThread_; }

// ---- objects ------------------------------------------------------------------------------

GameObject* Engine::AddObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->creationOrder_ = nextCreationOrder_++;
  // slot_ is the object's index in objects_; DestroyNow uses it to find the owning pointer without
  // a search, and Compact renumbers it.
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(object));
  roots_.push_back(raw->transform_);
  ++liveObjects_;
  // Inside a build scope the object is only queued; EndBuild wakes it once the whole group exists.
  if (buildDepth_ > 0) {
    raw->buildPending_ = true;
    buildQueue_.emplace_back(raw);
  }
  return raw;
}

void Engine::OnRootsChanged(Transform& transform, bool isRoot) {
  if (isRoot) {
    roots_.push_back(&transform);
  } else {
    std::erase(roots_, &transform);
  }
}

void Engine::OnComponentAttached(Component& component) {
  if (component.gameObject_->activeInHierarchy()) WakeComponent(component);
}

// Brings a component as far as its state allows: Awake once, then OnEnable, then a place in the
// start queue. Each flag is set before its callback, so a callback that leads back here does not
// repeat itself.
void Engine::WakeComponent(Component& c) {
  if (!c.IsAlive()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    CallGuarded([&] { c.Awake(); });
    // Awake may destroy or hide its own object. OnEnable is then left for the next activation,
    // which skips Awake because awoken_ is set.
    if (!c.IsAlive() || !c.gameObject_->activeInHierarchy()) return;
  }
  if (c.enabled() && !c.enableNotified_) {
    c.enableNotified_ = true;
    CallGuarded([&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  }
}

void Engine::SleepComponent(Component& c) {
  // OnDisable answers an earlier OnEnable: a component that never got OnEnable, or was already put
  // to sleep, is skipped.
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  CallGuarded([&] { c.OnDisable(); });
}

void Engine::OnActiveInHierarchyChanged(GameObject& object, bool active) {
  // EndBuild looks at the object's activity when it wakes the build, so changes made before that
  // need no callbacks.
  if (object.buildPending_) return;
  auto& components = object.components_;
  // Walks by index because a callback may add components and reallocate the vector; a destroyed
  // component leaves a null slot.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c) continue;
    if (active) {
      WakeComponent(*c);
    } else {
      SleepComponent(*c);
      if (auto* behaviour = dynamic_cast<Behaviour*>(c)) coroutines_->StopAllOwnedBy(behaviour);
    }
    // A callback may switch the object back or destroy it. The nested call has then dealt with the
    // components, and going on would apply the outdated state to the rest.
    if (!object.IsAlive() || object.activeInHierarchy_ != active) return;
  }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  // Scopes nest: with a template built inside a scene builder the depth goes 1, 2, 1, 0, and only
  // the last step wakes the objects.
  if (--engine_.buildDepth_ == 0) engine_.EndBuild();
}

void Engine::EndBuild() {
  // The queue is moved out first, as waking objects may open build scopes of their own and fill it
  // again.
  const auto built = std::move(buildQueue_);
  buildQueue_.clear();
  // All flags are cleared before anything wakes, so an Awake that switches another object of the
  // same build on or off takes effect on it.
  for (const auto& ref : built) {
    if (ref) ref->buildPending_ = false;
  }
  for (const auto& ref : built) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    // A component may hide or destroy its own object as it wakes: the later ones then wait
    // for the object's next activation, as they do when it is switched on.
    for (std::size_t i = 0; i < go->components_.size() && go->IsAlive() && go->activeInHierarchy(); ++i) {
      if (Component* c = go->components_[i].get()) WakeComponent(*c);
    }
  }
}

// ---- destruction --------------------------------------------------------------------------

void Engine::Destroy(Object* target, float delaySeconds) {
  if (!target || !target->IsAlive()) return;
  // Only undelayed requests set destroyQueued_, which drops repeats and keeps Start from running.
  // After a request with a 2 s delay, an undelayed one is still queued and wins; the older entry
  // later finds its target gone.
  if (delaySeconds <= 0) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (go->destroyQueued_) return;
      go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      if (c->destroyQueued_) return;
      c->destroyQueued_ = true;
    }
  }
  // Due times are in scaled time: asked at time 10 with a delay of 2, the target goes at the end
  // of the first frame whose time reaches 12. While timeScale is 0, delayed entries do not come
  // closer.
  destroyQueue_.push_back({Ref<Object>(target), Time::state().time + std::max(0.0f, delaySeconds)});
}

void Engine::DestroyImmediate(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    DestroyNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyNow(*c);
  }
}

void Engine::MarkDontDestroyOnLoad(GameObject* object) {
  // The mark goes on the root because LoadScene tests roots only.
  if (object) object->transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

void Engine::ProcessDestroys() {
  // OnDestroy handlers may destroy more; 16 rounds end any real chain, and a handler that
  // destroys something every time cannot hang the frame: what is left waits for the next one.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    const double now = Time::state().time;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // Splits the queue before any handler runs; requests made by OnDestroy land in the new
    // destroyQueue_ and are looked at in the next round.
    for (auto& entry : destroyQueue_) (entry.atTime <= now ? due : later).push_back(std::move(entry));
    destroyQueue_ = std::move(later);
    if (due.empty()) break;
    for (const auto& entry : due) {
      Object* target = entry.target.get();
      // An earlier entry may have destroyed this target already, for example as a child of its
      // object.
      if (!target) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyNow(*c);
      }
    }
  }
}

// Destroys a whole subtree in phases: collect, disable everything, call OnDestroy, unlink, then
// mark dead. No OnDestroy of the subtree runs before all its components have had OnDisable, and
// handlers still find the hierarchy linked.
void Engine::DestroyNow(GameObject& root) {
  if (!root.IsAlive()) return;
  std::vector<GameObject*> nodes;
  auto collect = [&nodes](auto& self, GameObject* go) -> void {
    nodes.push_back(go);
    for (Transform* child : go->transform_->children()) self(self, child->gameObject());
  };
  collect(collect, &root);

  // Flagging every node first makes Destroy ignore further undelayed requests for them and
  // RunStarts pass over their components.
  for (GameObject* go : nodes) go->destroyQueued_ = true;
  for (GameObject* go : nodes) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c) continue;
      SleepComponent(*c);
      if (auto* behaviour = dynamic_cast<Behaviour*>(c)) coroutines_->StopAllOwnedBy(behaviour);
    }
  }
  for (GameObject* go : nodes) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      // A component that never woke gets no OnDestroy.
      if (c && c->awoken_ && c->IsAlive()) CallGuarded([&] { c->OnDestroy(); });
    }
  }

  Transform* rootTransform = root.transform_;
  // Only the subtree's root is unlinked; links inside the subtree stay, since its nodes go
  // together.
  if (Transform* parent = rootTransform->parent_) {
    std::erase(parent->children_, rootTransform);
    rootTransform->parent_ = nullptr;
    parent->OnChildrenChanged();
  } else {
    std::erase(roots_, rootTransform);
  }

  for (GameObject* go : nodes) {
    for (auto& c : go->components_) {
      if (c) {
        // Stops coroutines again, because OnDestroy may have started new ones.
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) coroutines_->StopAllOwnedBy(behaviour);
        c->MarkDead();
      }
    }
    go->MarkDead();
    --liveObjects_;
    // Moving the owner out leaves a null in objects_, so the indexes of loops further up the stack
    // stay valid until Compact.
    if (go->slot_ < objects_.size() && objects_[go->slot_].get() == go) {
      graveyard_.push_back(std::move(objects_[go->slot_]));
    }
  }
  objectsDirty_ = true;
}

void Engine::DestroyNow(Component& c) {
  if (!c.IsAlive()) return;
  GameObject* go = c.gameObject_;
  // The object, its parent's child list and roots_ refer to the transform by raw pointer, so it
  // goes only with its object.
  if (&c == go->transform_) {
    Debug::LogError("A transform cannot be destroyed; destroy its game object instead ('" + go->name() + "')");
    return;
  }
  c.destroyQueued_ = true;
  SleepComponent(c);
  auto* behaviour = dynamic_cast<Behaviour*>(&c);
  if (behaviour) coroutines_->StopAllOwnedBy(behaviour);
  if (c.awoken_) CallGuarded([&] { c.OnDestroy(); });
  if (behaviour) coroutines_->StopAllOwnedBy(behaviour);
  c.MarkDead();
  for (auto& slot : go->components_) {
    if (slot.get() == &c) {
      // The slot stays as null so that a loop over these components keeps its place.
      graveyard_.push_back(std::move(slot));
      go->componentsDirty_ = true;
      objectsDirty_ = true;
      break;
    }
  }
}

void Engine::Compact() {
  // Here parked objects are really freed. Step calls this last, when its own passes no longer hold
  // pointers to them.
  graveyard_.clear();
  if (!objectsDirty_) return;
  objectsDirty_ = false;
  std::erase_if(objects_, [](const auto& p) { return !p; });
  // Erasing shifts the later objects: if slot 1 of three was empty, the object in slot 2 moves to
  // 1 and must be told so.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  for (auto& go : objects_) {
    if (go->componentsDirty_) {
      go->componentsDirty_ = false;
      std::erase_if(go->components_, [](const auto& c) { return !c; });
    }
  }
}

// ---- scenes, templates, hooks ---------------------------------------------------------------

void Engine::RegisterScene(std::string name, std::function<void()> builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

// The name is only noted; Step loads it after the frame's destroys. An empty name counts as no
// request and cancels an earlier one.
void Engine::RequestSceneLoad(const std::string& name) { pendingScene_ = name; }

void Engine::RegisterTemplate(std::string name, std::function<GameObject*()> builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }

GameObject* Engine::BuildTemplate(const std::string& name, const std::function<void(GameObject*)>& place) {
  const auto it = templates_.find(name);
  if (it == templates_.end()) {
    Debug::LogError("Unknown template '" + name + "'");
    return nullptr;
  }
  // The scope outlives the call to place, so the root can be positioned or parented before any
  // Awake sees it.
  BuildScope scope(*this);
  GameObject* root = nullptr;
  CallGuarded([&] { root = it->second(); });
  if (root && place) place(root);
  return root;
}

void Engine::AddLoadHook(LoadHook when, std::function<void()> hook) {
  // The two early stages count as passed once a scene has been found and made active; the late one
  // only when that scene's objects have woken and sceneLoaded has been raised.
  const bool passed = (when == LoadHook::AfterFirstSceneLoad && firstSceneLoaded_) ||
                      (when != LoadHook::AfterFirstSceneLoad && !activeScene_.empty());
  if (passed) {
    CallGuarded(hook);
    return;
  }
  loadHooks_[when].push_back(std::move(hook));
}

void Engine::RunLoadHooks(LoadHook when) {
  // Taken out of the map before running, so a hook that adds hooks does not change the vector
  // being walked.
  auto hooks = std::move(loadHooks_[when]);
  loadHooks_.erase(when);
  for (auto& hook : hooks) CallGuarded(hook);
}

void Engine::LoadFirstScene(const std::string& name) {
  RunLoadHooks(LoadHook::AfterCodeLoaded);
  RunLoadHooks(LoadHook::BeforeFirstSceneLoad);
  LoadScene(name);
}

void Engine::LoadScene(const std::string& name) {
  // The lookup comes before any destruction, so an unknown name leaves the current scene whole.
  const auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Debug::LogError("Scene '" + name + "' is not registered");
    return;
  }
  const std::vector<Transform*> roots = roots_;
  for (Transform* root : roots) {
    // An OnDestroy handler of an earlier root may have destroyed this one; the copied pointer is
    // still readable because the object is parked in graveyard_.
    if (root->IsAlive() && !root->gameObject()->dontDestroyOnLoad_) DestroyNow(*root->gameObject());
  }
  // Set before the builder runs, so the builder and the Awake calls it leads to see the new name.
  activeScene_ = name;
  {
    // The inner block ends the build before the event is raised, so handlers meet objects that are
    // already awake.
    BuildScope scope(*this);
    CallGuarded(it->second);
  }
  SceneLoadedEvent().Invoke(Scene{name});
  if (!firstSceneLoaded_) {
    firstSceneLoaded_ = true;
    RunLoadHooks(LoadHook::AfterFirstSceneLoad);
  }
}

// ---- the frame ----------------------------------------------------------------------------

// Systems created during the step (a canvas waking inside a tween callback, say) join from
// the next step, so the walk goes over the list as it was when the step began.
template <class Call>
void Engine::ForEachSystem(Call&& call) {
  // Raw pointers stay valid while systems_ grows, as each system has its own allocation and is
  // removed only when the engine ends.
  std::vector<EngineSystem*> snapshot;
  snapshot.reserve(systems_.size());
  for (const auto& entry : systems_) snapshot.push_back(entry.second.get());
  for (EngineSystem* system : snapshot) CallGuarded([&] { call(*system); });
}

template <class Call>
void Engine::Dispatch(unsigned mask, Call&& call) {
  // Both counts are fixed up front, so objects and components added by a callback wait for a later
  // pass. Indexing, not iterators, survives the growth of the vectors.
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* go = objects_[i].get();
    if (!go || !go->activeInHierarchy()) continue;
    const std::size_t componentCount = go->components_.size();
    for (std::size_t j = 0; j < componentCount; ++j) {
      Component* c = go->components_[j].get();
      // A mask of 0 turns off the override test; otherwise components that do not override the
      // callback are skipped. A component gets no callback here before its Start.
      if (!c || (mask && !(c->overrides_ & mask)) || !c->started_ || !c->enabled() || !c->IsAlive()) continue;
      CallGuarded([&] { call(*c); });
      // The callback may have destroyed or hidden its object, whose remaining components are then
      // left out.
      if (!go->IsAlive() || !go->activeInHierarchy()) break;
    }
  }
}

void Engine::RunStarts() {
  // Start may create components that start in the same pass; 16 rounds end any real chain,
  // and a Start that creates a new component every time cannot hang the frame: what is left
  // starts at the next pass.
  for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
    const auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (const auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks below, so a component skipped while switched off can be queued
      // again by its next OnEnable.
      c->startQueued_ = false;
      // A component destroyed before its first frame gets neither Start nor Update; one that
      // was switched off waits for its next OnEnable.
      if (c->started_ || c->destroyQueued_ || c->gameObject_->destroyQueued_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      CallGuarded([&] { c->Start(); });
    }
  }
}

void Engine::RunGuiPass() {
  ForEachSystem([](EngineSystem& s) { s.OnBeforeGui(); });
  Dispatch(Component::kOnGUI, [](Component& c) { c.OnGUI(); });
  ForEachSystem([](EngineSystem& s) { s.OnAfterGui(); });
}

void Engine::Step(float deltaTime) {
  Time::State& t = Time::state();
  const float dt = std::max(0.0f, deltaTime);
  ++stepCount_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;

  ForEachSystem([](EngineSystem& s) { s.OnFrameStart(); });

  // Runs before the fixed steps so that components woken since the last pass have started by their
  // first FixedUpdate; the second call does the same before Update for those the fixed steps
  // created.
  RunStarts();
  // The cap bounds how many fixed steps one long frame can cause; the time above it is dropped
  // from the simulation, while t.time keeps the full amount.
  fixedAccumulator_ += std::min(t.deltaTime, Time::kMaximumDeltaTime);
  constexpr double kFixed = Time::kFixedDeltaTime;
  // A tenth of a microsecond of slack, far below any frame: frame times come as floats, whose
  // sum can fall a hair short of a whole number of fixed steps (eleven 1/55 s frames are
  // 0.2 s less a few nanoseconds), which would hold a step back to the next frame.
  while (fixedAccumulator_ + 1e-7 >= kFixed) {
    // What is left carries over to the next frame. The slack can leave it below zero by up to
    // 1e-7, which the next frame makes up.
    fixedAccumulator_ -= kFixed;
    t.fixedTime += kFixed;
    t.inFixedStep = true;
    Dispatch(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    // Systems step after every FixedUpdate of the round, so they work on what those calls set.
    ForEachSystem([](EngineSystem& s) { s.OnFixedStep(); });
    t.inFixedStep = false;
  }

  RunStarts();
  Dispatch(Component::kUpdate, [](Component& c) { c.Update(); });
  coroutines_->RunUpdateStep();
  ForEachSystem([](EngineSystem& s) { s.OnAfterUpdate(); });
  Dispatch(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([](EngineSystem& s) { s.OnAfterLateUpdate(); });
  RunGuiPass();
  coroutines_->RunEndOfFrameStep();
  ForEachSystem([](EngineSystem& s) { s.OnEndOfFrame(); });

  // Destroys come after the last callbacks of the frame and before the scene change, so objects
  // due now are gone before the new scene is built.
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    // Emptied before loading, so a request made while the scene loads is kept for the end of the
    // next frame.
    const std::string scene = std::exchange(pendingScene_, {});
    LoadScene(scene);
  }
  Compact();
}

// ---- application notifications ------------------------------------------------------------

void Engine::NotifyApplicationPause(bool paused) {
  // Mask 0 reaches components whether or not overrides_ names a callback, as these notifications
  // have no mask bit of their own here.
  Dispatch(0, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyApplicationFocus(bool focused) {
  Dispatch(0, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::NotifyApplicationQuit() {
  Dispatch(0, [](Component& c) { c.OnApplicationQuit(); });
}

// ---- scene manager ------------------------------------------------------------------------

void SceneManager::RegisterScene(std::string name, std::function<void()> builder) {
  Engine::Current().RegisterScene(std::move(name), std::move(builder));
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name); }

Scene SceneManager::GetActiveScene() { return Scene{Engine::Current().activeSceneName()}; }

// Needs no running engine, but handlers last only until the current engine is destroyed.
Event<const Scene&>& SceneManager::sceneLoaded() { return SceneLoadedEvent(); }

}  // namespace engine
