/*
 * Times single frames of the real game under a steady heavy load. The setup opens the game scene,
 * swaps in a level with more baskets, lets its own money arrive and tops the table up; the timed
 * loop then throws, drags and recounts on each frame as a fixed pattern dictates. The managers are
 * reached through their global instances, which the scene load has to set up first.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/bucket.h"
#include "game/gameplay/bucket_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_scenes.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/money.h"
#include "game/gameplay/money_manager.h"
#include "game/gameplay/money_spawner.h"
#include "game/gameplay/object_pooler.h"
#include "game/gameplay/price_ui.h"
#include "platform/storage/key_value_store.h"

namespace {

constexpr int kBaskets = 5;
constexpr int kPieces = 300;
constexpr float kFrame = 1.0f / 60.0f;
// Pieces thrown again every frame, so the table never comes to rest.
constexpr int kThrownPerFrame = 5;
const float kUnits[] = {20, 10, 5, 1, 0.5f, 0.25f, 0.1f};

// A busy level: five baskets whose tags count, 300 pieces on the table with some always in
// the air, and one piece being dragged. Each iteration is one frame of the game.
void BM_BusyLevelFrame(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  std::string folder = (std::filesystem::temp_directory_path() / "shop-bench-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so the string then holds the real folder name.
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no data folder");
    return;
  }
  engine::Application::SetPersistentDataPath(folder);
  engine::Random::InitState(7);
  {
    auto engine = std::make_unique<engine::Engine>();
    RegisterGameScenes();
    engine->LoadFirstScene(GamePlayManager::kGameScene);
    // Works on a copy, so the basket count changes here only. The manager keeps a pointer to this
    // local, which must stay alive while frames are stepped.
    Level busy = *LevelManager::Instance->levelParent->Levels()[3];
    busy.bucketSpawnAmount = kBaskets;
    LevelManager::Instance->level = &busy;
    // Waits up to 10 game seconds for spawning to begin, then up to 20 for it to end; the caps
    // keep the setup from hanging.
    for (int i = 0; i < 600 && !MoneySpawner::Instance->isSpawning; ++i) engine->Step(kFrame);
    for (int i = 0; i < 1200 && MoneySpawner::Instance->isSpawning; ++i) engine->Step(kFrame);

    MoneyManager& table = *MoneyManager::Instance;
    table.PruneLists();
    // Adds only what is short of 300: with 120 pieces present, 180 more are thrown, one per frame.
    for (int i = static_cast<int>(table.endMoneys.size()); i < kPieces; ++i) {
      engine::GameObject* piece = ObjectPooler::SharedInstance->GetPooledObject(kUnits[i % std::size(kUnits)]);
      piece->transform()->SetPosition({0.0f, 3.0f, -2.5f});
      piece->SetActive(true);
      auto* money = piece->GetComponent<Money>();
      table.AddEndMoney(money);
      money->ThrowYourself();
      engine->Step(kFrame);
    }
    std::vector<engine::Ref<Money>> pieces = table.endMoneys;
    Money& dragged = *pieces.front();
    std::size_t next = 1;
    int frame = 0;
    for (auto _ : state) {
      for (int k = 0; k < kThrownPerFrame; ++k) {
        pieces[next]->ThrowYourself();
        // Wraps to 1, not 0, because piece 0 is the dragged one. At five a frame, the other 299
        // are all thrown again about once a second.
        next = next + 1 < pieces.size() ? next + 1 : 1;
      }
      // The target sweeps x from -3 to almost 3 over 120 frames, then jumps back; frame 60 gives
      // 0.
      engine::Tweens::Move(dragged.transform(), {(frame % 120) / 20.0f - 3.0f, 1.0f, -2.0f}, 0.1f);
      if (frame % 30 == 0) {
        for (const auto& basket : BucketManager::Instance->BucketList) basket->price->UpdateItemCost();
      }
      engine->Step(kFrame);
      ++frame;
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    state.counters["baskets"] = static_cast<double>(BucketManager::Instance->BucketList.size());
  }
  platform::KeyValueStore::CloseDefault();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
