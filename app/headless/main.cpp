#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/headless/chain_player.h"
#include "app/headless/home_player.h"
#include "app/headless/scripted_player.h"
#include "app/headless/simulated_ads.h"
#include "engine/core/core.h"
#include "game/game_app.h"
#include "game/gameplay/calculator.h"
#include "game/gameplay/data_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/level_manager.h"
#include "platform/android/device/simulated_device.h"
#include "platform/standins/ad_server_stand_in.h"
#include "platform/storage/key_value_store.h"

namespace {

constexpr int kDefaultLevels = 5;
constexpr std::uint64_t kSeed = 20260601;

struct Options {
  int levels = kDefaultLevels;
};

void Usage() { std::fprintf(stderr, "usage: shop_headless [--headless] [--levels N]\n"); }

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    if (arg == "--levels" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 0) return false;
      options.levels = static_cast<int>(n);
      continue;
    }
    return false;
  }
  return true;
}

std::string Money(float value) { return Calculator::MoneyTextForUI(value); }

std::string Pieces(const std::vector<float>& values) {
  if (values.empty()) return "-";
  std::string text;
  for (const float value : values) text += (text.empty() ? "" : " + ") + Money(value);
  return text;
}

void Print(const headless::LevelReport& report, int storedLevel) {
  std::printf("level %s (stored level %d): %s after %.1f s, %d of %zu baskets bought\n", report.level.c_str(), storedLevel,
              headless::ToString(report.outcome), static_cast<double>(report.seconds), report.boughtCount,
              report.baskets.size());
  for (const headless::BasketReport& basket : report.baskets) {
    std::printf("  %-18s $%-8s paid %s; change %s%s\n", basket.item.c_str(), Money(basket.price).c_str(),
                Pieces(basket.paid).c_str(), Pieces(basket.change).c_str(), basket.bought ? "" : "; not bought");
  }
}

void PrintStored() {
  std::printf("  stored: level %d, gift-box levels %d, currency %s, piggy %s, plays %d\n", DataManager::CurrentLevel(),
              DataManager::GiftBoxLevelCount(), Money(DataManager::Currency()).c_str(),
              Money(DataManager::MoneyInPiggy()).c_str(), DataManager::PlayerPlayCount());
}

// A fresh data folder for the run, removed at its end.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder in " + pattern);
    path_ = pattern;
  }
  ~FreshDataFolder() {
    platform::KeyValueStore::CloseDefault();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// Boots the game headless on a fresh data folder and plays levels from its stored progress
// with a scripted player, printing what happened in each. Exits with 1 when the game reports
// an error or a level neither ends nor fails.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  int errors = 0;
  bool stuck = false;
  try {
    FreshDataFolder data;
    engine::Application::SetPersistentDataPath(data.path());
    engine::Random::InitState(kSeed);
    auto clock = std::make_shared<engine::ManualClock>(std::chrono::system_clock::now());
    engine::Clock::Install(clock);
    engine::Subscription watch = engine::Debug::logMessageReceived().Subscribe(
        [&errors](const std::string&, const std::string&, engine::LogType type) {
          if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert) ++errors;
        });
    {
      auto ads = std::make_shared<headless::SimulatedAds>();
      Halvork::IAdsFacade::Bind(ads);
      engine::Engine engine;
      engine::FrameDriver driver(engine);
      driver.AdvanceClockWithFrames(clock);
      // The phone the framework's services talk to, its time moving with the frames.
      platform::android::SimulatedDevice device;
      device.FollowFrames(engine);
      // The publisher's ad server, on loopback, for the cross-promotion service.
      platform::standins::AdServerStandIn adServer;
      StartGame(engine, GamePlayManager::kHomeScene);
      driver.Step(2);
      headless::ScriptedPlayer player(driver);
      headless::ChainPlayer chain(driver, player, ads);
      headless::HomePlayer home(driver, player);
      for (int played = 0; played < options.levels && !stuck; ++played) {
        if (const int placed = home.PlaceItemsAndLeaveRoom()) std::printf("home: %d item(s) placed on the shelves\n", placed);
        if (!home.PlayNextLevel()) {
          std::fprintf(stderr, "the home screen's play button did not open a level\n");
          stuck = true;
          break;
        }
        const int storedLevel = DataManager::CurrentLevel();
        const headless::LevelReport report = player.PlayLevel();
        Print(report, storedLevel);
        if (report.outcome == headless::LevelOutcome::Unfinished || !GamePlayManager::Instance) {
          stuck = true;
          break;
        }
        if (report.outcome == headless::LevelOutcome::Won) {
          const bool reachedHome = chain.PlayChain();
          for (const std::string& step : chain.steps()) std::printf("  chain: %s\n", step.c_str());
          if (!reachedHome) {
            stuck = true;
            break;
          }
        } else {
          GamePlayManager::Instance->LoadMainMenu(false);
        }
        driver.Step(3);
        PrintStored();
      }
      if (!stuck && WonLevelCount() >= 3) {
        home.PlaceItemsAndLeaveRoom();
        std::printf("home: the lucky wheel gave %s\n", home.SpinWheel().c_str());
        const int hearts = DataManager::AchievementHearth();
        if (home.PlayChallenge()) {
          const headless::LevelReport report = player.PlayLevel();
          std::printf("challenge (hearts %d -> %d): ", hearts, DataManager::AchievementHearth());
          Print(report, DataManager::CurrentLevel());
          if (!home.FinishChallenge()) {
            std::fprintf(stderr, "the challenge end did not lead home\n");
            stuck = true;
          }
          PrintStored();
        } else {
          std::fprintf(stderr, "no challenge could be played from the list\n");
          stuck = true;
        }
      }
      const platform::standins::AdServerTraffic traffic = adServer.traffic();
      std::printf("cross-promotion: %d queue request(s) to the ad server, %d file(s) prefetched from it\n",
                  traffic.queueRequests, traffic.files);
    }
    engine::Clock::Install(nullptr);
    Halvork::IAdsFacade::Bind(nullptr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  if (errors > 0) std::fprintf(stderr, "the game reported %d error(s)\n", errors);
  if (stuck) std::fprintf(stderr, "a level neither ended nor failed, or its end chain never reached home\n");
  return errors > 0 || stuck ? 1 : 0;
}
