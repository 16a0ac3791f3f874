#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/detail/settings.h"
#include "engine/physics/rigidbody.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/price_ui.h"
#include "game/game_scenes.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_manager.h"
#include "game/money/money.h"
#include "game/money/money_area.h"
#include "game/money/money_manager.h"
#include "game/money/money_spawner.h"
#include "game/money/object_pooler.h"
#include "platform/storage/key_value_store.h"

// One frame of a busy level, played as a person plays it and as a stress with pieces thrown
// all the time, and the stress's physics rebuilt in a plain Bullet world with the engine's
// settings, so the engine's cost over Bullet's own shows beside it.
namespace {

namespace settings = engine::detail::settings;

constexpr int kBaskets = 5;
constexpr int kPieces = 300;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayFrames = 600;  // ten seconds of play
constexpr int kFramesPerMove = 120;  // the player picks and drops a piece every two seconds
constexpr int kDragFrames = 8;
constexpr int kThrownPerFrame = 5;  // 300 pieces a second
const float kUnits[] = {20, 10, 5, 1, 0.5f, 0.25f, 0.1f};

// A level with five baskets whose price tags count and 300 pieces on its table, set up on a
// fresh data folder and removed with it.
class BusyLevel {
 public:
  BusyLevel() {
    engine::Debug::SetEcho(false);
    folder_ = (std::filesystem::temp_directory_path() / "shop-bench-XXXXXX").string();
    if (!mkdtemp(folder_.data())) throw std::runtime_error("no data folder");
    engine::Application::SetPersistentDataPath(folder_);
    engine::Random::InitState(7);
    engine_ = std::make_unique<engine::Engine>();
    RegisterGameScenes();
    engine_->LoadFirstScene(GamePlayManager::kGameScene);
    level_ = *LevelManager::Instance->levelParent->Levels()[3];
    level_.bucketSpawnAmount = kBaskets;
    LevelManager::Instance->level = &level_;
    for (int i = 0; i < 600 && !MoneySpawner::Instance->isSpawning; ++i) Step();
    for (int i = 0; i < 1200 && MoneySpawner::Instance->isSpawning; ++i) Step();

    MoneyManager& table = *MoneyManager::Instance;
    table.PruneLists();
    for (int i = static_cast<int>(table.endMoneys.size()); i < kPieces; ++i) {
      engine::GameObject* piece = ObjectPooler::SharedInstance->GetPooledObject(kUnits[i % std::size(kUnits)]);
      piece->transform()->SetPosition({0.0f, 3.0f, -2.5f});
      piece->SetActive(true);
      auto* money = piece->GetComponent<Money>();
      table.AddEndMoney(money);
      money->ThrowYourself();
      Step();
    }
    pieces_ = table.endMoneys;
    pointer_ = std::make_shared<engine::ScriptedPointer>();
    engine::Input::SetSource(pointer_);
  }

  ~BusyLevel() {
    engine_.reset();
    platform::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(folder_);
  }

  void Step() { engine_->Step(kFrame); }
  void RunFor(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  // Plays on until every piece sleeps, at most half a minute.
  void Settle() {
    for (int i = 0; i < 1800 && Sleeping() < static_cast<int>(pieces_.size()); ++i) Step();
  }

  // The price tags count again, as after a payment.
  void CountTags() const {
    for (const auto& basket : BucketManager::Instance->BucketList) basket->price->UpdateItemCost();
  }

  // Presses where a piece shows, drags it to a point of the table over a few frames and lets go.
  void ScriptMove(int move) {
    const Money& piece = *pieces_[static_cast<std::size_t>(move * 37) % pieces_.size()];
    const engine::Camera& camera = *engine::Camera::main();
    const glm::vec2 from(camera.WorldToScreenPoint(piece.transform()->position()));
    const MoneyArea& area = *MoneyArea::Instance;
    const glm::vec3 low = area.moneyAreaLeftDown->position(), high = area.moneyAreaRightUp->position();
    const glm::vec3 drop(engine::Random::Range(low.x, high.x), 1.0f, engine::Random::Range(low.z, high.z));
    const glm::vec2 to(camera.WorldToScreenPoint(drop));
    pointer_->Press(from);
    for (int i = 1; i <= kDragFrames; ++i) pointer_->MoveTo(from + (to - from) * (static_cast<float>(i) / kDragFrames));
    pointer_->Hold(2).Release();
  }

  // Throws the next pieces of the table again, as a stress on physics.
  void ThrowSome(std::size_t& next) {
    for (int k = 0; k < kThrownPerFrame; ++k) {
      pieces_[next]->ThrowYourself();
      next = next + 1 < pieces_.size() ? next + 1 : 0;
    }
  }

  int Sleeping() const {
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const engine::Ref<Money>& piece) {
      return piece && piece->rb && piece->rb->IsSleeping();
    }));
  }

  const std::vector<engine::Ref<Money>>& pieces() const { return pieces_; }

 private:
  std::string folder_;
  std::unique_ptr<engine::Engine> engine_;
  Level level_;
  std::vector<engine::Ref<Money>> pieces_;
  std::shared_ptr<engine::ScriptedPointer> pointer_;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Ten seconds of play: the price tags count now and then and the player moves a piece every two
// seconds. Each iteration is one frame; the counters give the median and the 90th percentile.
void BM_BusyLevelFrame(benchmark::State& state) {
  BusyLevel level;
  level.Settle();
  std::vector<double> frames;
  frames.reserve(kPlayFrames);
  int frame = 0, sleeping = 0;
  for (auto _ : state) {
    if (frame % kFramesPerMove == 0) level.ScriptMove(frame / kFramesPerMove);
    if (frame % 30 == 0) level.CountTags();
    const auto start = std::chrono::steady_clock::now();
    level.Step();
    frames.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    sleeping += level.Sleeping();
    ++frame;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
  state.counters["asleep"] = static_cast<double>(sleeping) / frame / static_cast<double>(level.pieces().size());
  state.counters["pieces"] = static_cast<double>(level.pieces().size());
}
BENCHMARK(BM_BusyLevelFrame)->Iterations(kPlayFrames)->Unit(benchmark::kMillisecond);

// Five pieces thrown every frame, so a third of the table is always in the air.
void BM_BusyLevelFrameThrowingPieces(benchmark::State& state) {
  BusyLevel level;
  std::size_t next = 0;
  double sleeping = 0;
  for (auto _ : state) {
    level.ThrowSome(next);
    level.Step();
    state.PauseTiming();
    sleeping += level.Sleeping();
    state.ResumeTiming();
  }
  state.counters["asleep"] = sleeping / static_cast<double>(state.iterations()) / static_cast<double>(level.pieces().size());
  state.counters["pieces"] = static_cast<double>(level.pieces().size());
}
BENCHMARK(BM_BusyLevelFrameThrowingPieces)->Unit(benchmark::kMillisecond);

// The colliders of the busy level in a plain Bullet world with the engine's settings: statics
// and triggers where they stand, each piece a body of its box and mass.
class PlainWorld {
 public:
  explicit PlainWorld(const BusyLevel& level)
      : dispatcher_(&configuration_),
        broadphase_(btVector3(-1, -1, -1) * settings::kWorldHalfExtent, btVector3(1, 1, 1) * settings::kWorldHalfExtent,
                    settings::kMaxObjects),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    gDeactivationTime = settings::kSleepSeconds;
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    for (engine::BoxCollider* collider : engine::FindObjectsOfType<engine::BoxCollider>()) {
      if (collider->body()) continue;
      auto& object = statics_.emplace_back(std::make_unique<btCollisionObject>());
      object->setCollisionShape(Shape(*collider));
      object->setWorldTransform(PoseOf(*collider));
      object->setFriction(settings::kFriction);
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      world_.addCollisionObject(object.get());
    }
    for (const engine::Ref<Money>& piece : level.pieces()) {
      auto* collider = piece->GetComponent<engine::BoxCollider>();
      const engine::Rigidbody& rb = *piece->rb;
      btCollisionShape* shape = Shape(*collider);
      btVector3 inertia;
      shape->calculateLocalInertia(rb.mass(), inertia);
      btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape, inertia * rb.inertiaScale());
      info.m_startWorldTransform = PoseOf(*collider);
      info.m_friction = settings::kFriction;
      auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
      body->setDamping(settings::DampingFor(rb.drag()), settings::DampingFor(rb.angularDrag()));
      body->setSleepingThresholds(settings::kSleepLinearSpeed, settings::kSleepAngularSpeed);
      btVector3 min, max;
      shape->getAabb(btTransform::getIdentity(), min, max);
      const btVector3 half = (max - min) * 0.5f;
      const float thinnest = std::min({half.x(), half.y(), half.z()});
      body->setCcdMotionThreshold(thinnest);
      body->setCcdSweptSphereRadius(thinnest * settings::kSweptRadius);
      world_.addRigidBody(body.get());
      coins_.push_back(piece->baseValue < 1);
    }
    const MoneyArea& area = *MoneyArea::Instance;
    low_ = area.moneyAreaLeftDown->position();
    high_ = area.moneyAreaRightUp->position();
  }

  ~PlainWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }

  // The piece's throw onto the table, as the game throws it: turned flat for its kind, sent to a
  // random point and spun at the game's spin limit.
  void Throw(std::size_t i) {
    btRigidBody& body = *bodies_[i];
    btTransform pose = body.getWorldTransform();
    const glm::quat turn =
        engine::Transform::EulerToQuat(coins_[i] ? MoneyBase::kCoinThrowAngles : MoneyBase::kBillThrowAngles);
    pose.setRotation(btQuaternion(turn.x, turn.y, turn.z, turn.w));
    body.setCenterOfMassTransform(pose);
    const btVector3 at = pose.getOrigin();
    const float x = engine::Random::Range(low_.x, high_.x);
    const float z = engine::Random::Range(low_.z, high_.z);
    body.setLinearVelocity(btVector3(x, MoneyBase::kLandingHeight, z) - at);
    btVector3 spin;
    for (int axis = 0; axis < 3; ++axis) {
      spin[axis] = static_cast<float>(engine::Random::Range(-MoneyBase::kSpinDraw, MoneyBase::kSpinDraw));
    }
    body.setAngularVelocity(spin.length() > 0 ? spin.normalized() * MoneyBase::kSpinLimit : btVector3(0, 0, 0));
    body.activate(true);
  }

  void Step() { world_.stepSimulation(kFrame, 1, 0.02f); }
  std::size_t size() const { return bodies_.size(); }
  int Sleeping() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const auto& body) {
      return body->getActivationState() == ISLAND_SLEEPING;
    }));
  }

 private:
  btCollisionShape* Shape(const engine::BoxCollider& collider) {
    const glm::vec3 h = collider.geometry().halfExtents;
    auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
    shape->setMargin(settings::BoxMargin(h.x, h.y, h.z));
    return shape.get();
  }

  static btTransform PoseOf(const engine::BoxCollider& collider) {
    const engine::Transform& t = *collider.transform();
    const glm::vec3 at = t.TransformPoint(collider.center());
    const glm::quat q = t.rotation();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btAxisSweep3 broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<bool> coins_;
  glm::vec3 low_{0.0f}, high_{0.0f};
};

// The physics of the stress above alone, in plain Bullet: the engine's cost should stay close.
void BM_PlainBulletThrowingPieces(benchmark::State& state) {
  BusyLevel level;
  PlainWorld world(level);
  std::size_t next = 0;
  double sleeping = 0;
  for (auto _ : state) {
    // A frame of 1/60 s steps physics once or not at all, as the engine's does.
    for (int k = 0; k < kThrownPerFrame; ++k) {
      world.Throw(next);
      next = next + 1 < world.size() ? next + 1 : 0;
    }
    world.Step();
    state.PauseTiming();
    sleeping += world.Sleeping();
    state.ResumeTiming();
  }
  state.counters["asleep"] = sleeping / static_cast<double>(state.iterations()) / static_cast<double>(world.size());
  state.counters["pieces"] = static_cast<double>(world.size());
}
BENCHMARK(BM_PlainBulletThrowingPieces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
