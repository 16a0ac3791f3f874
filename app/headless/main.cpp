#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/chain_player.h"
#include "app/headless/home_player.h"
#include "app/headless/scripted_player.h"
#include "app/headless/sdk_start_report.h"
#include "app/headless/reported_ads.h"
#include "app/run_remote_configuration.h"
#include "app/world/ad_world.h"
#include "engine/core/core.h"
#include "engine/core/lifetime.h"
#include "engine/core/scene_manager.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level_manager.h"
#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_game_play.h"
#include "game/services/vexta_ads_facade.h"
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

// Fills options from the arguments; an unknown argument, or --levels as the last one without a
// number, gives false.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    if (arg == "--levels" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // strtol stops at the first character it cannot use, so "5x" leaves end on the x and is
      // refused. Negative counts are refused too, while 0 is accepted and plays no level.
      if (!end || *end || n < 0) return false;
      options.levels = static_cast<int>(n);
      continue;
    }
    return false;
  }
  return true;
}

std::string Money(float value) { return Calculator::MoneyTextForUI(value); }

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " + ") + part;
  return text;
}

std::string Values(const std::vector<float>& values) {
  std::vector<std::string> parts;
  for (const float value : values) parts.push_back(Money(value));
  return Join(parts);
}

// What the basket did: the price it asked, what it held and counted as paid, and the change it
// dealt (checked against paid minus price).
void Print(const headless::BasketReport& basket) {
  std::string line = "$" + Money(basket.price);
  // The game's own numbers, which a price after a percentage coupon keeps to the thousandth.
  if (basket.asked != basket.price) line += " asked $" + Calculator::PlainNumberText(std::round(basket.asked * 1000.0f) / 1000.0f);
  line += "; paid " + Money(basket.paid);
  if (!basket.pieces.empty()) line += " (" + Join(basket.pieces) + ")";
  if (!basket.bought) {
    line += "; not bought";
  } else if (basket.noChangeRule) {
    line += "; no change in this challenge";
  } else if (!basket.changeDealt) {
    line += "; its change was not dealt before the end";
  } else {
    double dealt = 0;
    for (const float value : basket.change) dealt += value;
    line += "; change " + Money(static_cast<float>(dealt));
    if (!basket.change.empty()) line += " (" + Values(basket.change) + ")";
    if (basket.ChangeWrong()) line += " WRONG: " + Money(basket.ChangeOwed()) + " was owed";
  }
  std::printf("  %-18s %s\n", basket.item.c_str(), line.c_str());
}

void Print(int number, const headless::LevelReport& report, int storedLevel) {
  std::string outcome = headless::ToString(report.outcome);
  // A challenge always ends as won; its stars tell how it went, and none is a loss.
  if (report.kind == "challenge" && report.outcome != headless::LevelOutcome::Stalled) {
    outcome = "ended with " + std::to_string(report.stars) + " star(s)" + (report.stars == 0 ? ", lost" : "");
  }
  std::printf("[%d] %s %s (stored level %d): %s after %.1f s%s, %d of %zu baskets bought\n", number, report.kind.c_str(),
              report.level.c_str(), storedLevel, outcome.c_str(), static_cast<double>(report.seconds),
              report.secondChance ? " and a second chance" : "", report.boughtCount, report.baskets.size());
  for (const headless::BasketReport& basket : report.baskets) Print(basket);
  for (const std::string& piece : report.leftOnTable) std::printf("  left on the table: %s\n", piece.c_str());
}

void PrintSteps(const headless::ChainPlayer& chain) {
  for (const std::string& step : chain.steps()) std::printf("  chain: %s\n", step.c_str());
}

void PrintStored() {
  std::printf("  stored: level %d, gift-box levels %d, currency %s, piggy %s, hearts %d, plays %d\n",
              DataManager::CurrentLevel(), DataManager::GiftBoxLevelCount(), Money(DataManager::Currency()).c_str(),
              Money(DataManager::MoneyInPiggy()).c_str(), DataManager::AchievementHearth(), DataManager::PlayerPlayCount());
}

// How the levels went; a challenge without a star counts as lost.
struct Tally {
  int won = 0;
  int lost = 0;
  int stalled = 0;
  int wrongChange = 0;

  void Count(const headless::LevelReport& report) {
    const bool starless = report.kind == "challenge" && report.stars == 0;
    if (report.outcome == headless::LevelOutcome::Stalled) {
      ++stalled;
    } else if (report.outcome == headless::LevelOutcome::Lost || starless) {
      ++lost;
    } else {
      ++won;
    }
    for (const headless::BasketReport& basket : report.baskets) wrongChange += basket.ChangeWrong() ? 1 : 0;
  }
};

// A level that nobody can end is left through the HUD's home button.
bool LeaveLevel(headless::HomePlayer& home, engine::FrameDriver& driver) {
  UIGamePlay* hud = engine::FindObjectOfType<UIGamePlay>(true);
  if (!hud) return false;
  if (!hud->HomeButtonTransform || !home.Tap(hud->HomeButtonTransform->gameObject())) hud->HomeButton();
  return driver.RunUntil([] { return engine::SceneManager::GetActiveScene().name == GamePlayManager::kHomeScene; }, 3.0f);
}

// What the ads met in the run: the mediation network's loads, the banners of both sides and
// the revenue server's uploads.
void PrintAds(app::AdWorld& world, platform::android::SimulatedDevice& device) {
  const auto& mediation = world.mediation();
  const auto uploads = world.revenueServer().traffic();
  std::printf("ads: mediation %s, %zu interstitial load(s), %zu impression(s); revenue server: %d upload(s), $%.3f\n",
              mediation.isInitialized() ? "initialized" : "not initialized", mediation.CallsOf("loadInterstitial").size(),
              mediation.deliveredImpressions().size(), uploads.impressions, uploads.revenue);
  int crossPromoBanners = 0;
  for (const auto& show : device.webViews().shows()) crossPromoBanners += show.kind == platform::android::WebViewKind::Banner;
  std::printf("banner: mediation %zu load(s) and %zu display(s), %d cross-promotion banner show(s)\n",
              mediation.CallsOf("loadBanner").size(), mediation.CallsOf("displayBanner").size(), crossPromoBanners);
}

// A fresh data folder for the run, removed at its end.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-headless-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder in " + pattern);
    path_ = pattern;
  }
  ~FreshDataFolder() {
    // The store is closed before its folder is deleted from under it.
    platform::KeyValueStore::CloseDefault();
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor: an
    // exception leaving it would end the program.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// Boots the game headless on a fresh data folder and plays levels of every kind from its
// stored progress with a scripted player, from the home screen as a person would (a challenge
// whenever one is waiting, the lucky wheel once), printing what the game did in each. A lost
// level takes its second chance, then is retried. Exits with 1 when the game reports an error,
// a level stalls, a basket deals the wrong change or the screens do not lead on.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  int errors = 0;
  bool stuck = false;
  Tally tally;
  int played = 0;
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
      // The mediation network fills every load; the revenue server listens on loopback.
      app::AdWorld adWorld;
      // Every ad of the game goes through the SDK; the report names who served each.
      auto ads = std::make_shared<headless::ReportedAds>(std::make_shared<Halvork::VextaAdsFacade>(), adWorld.mediation());
      Halvork::IAdsFacade::Bind(ads);
      engine::Engine engine;
      engine::FrameDriver driver(engine);
      driver.AdvanceClockWithFrames(clock);
      // The phone the framework's services talk to, its time moving with the frames.
      platform::android::SimulatedDevice device;
      device.FollowFrames(engine);
      // The publisher's ad server, on loopback, for the cross-promotion service.
      platform::standins::AdServerStandIn adServer;
      ServeRunRemoteConfiguration(device);
      StartGame(engine, GamePlayManager::kHomeScene);
      headless::SdkStartReport sdkStart([](const std::string& line) { std::printf("%s\n", line.c_str()); });
      driver.Step(2);
      headless::ScriptedPlayer player(driver);
      headless::ChainPlayer chain(driver, player, ads);
      headless::HomePlayer home(driver, player, ads);
      bool wheelSpun = false;
      // A retried level opens again by itself, without the home screen.
      bool retrying = false;
      while (played < options.levels && !stuck) {
        if (!retrying) {
          if (const int placed = home.PlaceItemsAndLeaveRoom()) std::printf("home: %d item(s) placed on the shelves\n", placed);
          if (!wheelSpun && WonLevelCount() >= 3) {
            std::printf("home: the lucky wheel gave %s\n", home.SpinWheel().c_str());
            wheelSpun = true;
            home.PlaceItemsAndLeaveRoom();
          }
          const bool challenge = headless::HomePlayer::ChallengeWaits();
          if (challenge && DataManager::AchievementHearth() <= 0) std::printf("home: no heart left for the challenge; one bought with an ad\n");
          const bool opened = challenge ? home.PlayChallenge() : home.PlayNextLevel();
          for (const std::string& ad : home.TakeAds()) std::printf("home:   ad: %s\n", ad.c_str());
          if (!opened) {
            std::fprintf(stderr, "the home screen did not open a %s\n", challenge ? "challenge" : "level");
            stuck = true;
            break;
          }
        }
        retrying = false;
        ++played;
        const int storedLevel = DataManager::CurrentLevel();
        headless::LevelReport report = player.PlayLevel();
        const bool isChallenge = report.kind == "challenge";
        std::vector<std::string> secondChance;
        if (report.outcome == headless::LevelOutcome::Lost && !isChallenge && chain.TakeSecondChance()) {
          report.secondChance = true;
          secondChance = chain.steps();
          player.PlayOn(report);
        }
        Print(played, report, storedLevel);
        for (const std::string& step : secondChance) std::printf("  lost first: %s\n", step.c_str());
        tally.Count(report);
        if (!GamePlayManager::Instance) {
          stuck = true;
        } else if (report.outcome == headless::LevelOutcome::Stalled) {
          stuck = !LeaveLevel(home, driver);
        } else if (isChallenge) {
          stuck = !home.FinishChallenge();
          for (const std::string& ad : home.TakeAds()) std::printf("  challenge end:   ad: %s\n", ad.c_str());
        } else if (report.outcome == headless::LevelOutcome::Won) {
          stuck = !chain.PlayChain();
          PrintSteps(chain);
        } else {
          stuck = !chain.Retry();
          PrintSteps(chain);
          retrying = !stuck;
        }
        if (stuck) std::fprintf(stderr, "the end of %s %s did not lead on\n", report.kind.c_str(), report.level.c_str());
        driver.Step(3);
        PrintStored();
      }
      const platform::standins::AdServerTraffic traffic = adServer.traffic();
      std::printf("cross-promotion: %d queue request(s) to the ad server, %d file(s) prefetched from it\n",
                  traffic.queueRequests, traffic.files);
      PrintAds(adWorld, device);
    }
    engine::Clock::Install(nullptr);
    Halvork::IAdsFacade::Bind(nullptr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::printf("%d levels played: %d won, %d lost, %d stalled\n", played, tally.won, tally.lost, tally.stalled);
  if (errors > 0) std::fprintf(stderr, "the game reported %d error(s)\n", errors);
  if (tally.wrongChange > 0) std::fprintf(stderr, "%d basket(s) dealt other change than paid minus price\n", tally.wrongChange);
  if (tally.stalled > 0) std::fprintf(stderr, "%d level(s) neither ended nor failed\n", tally.stalled);
  return errors > 0 || stuck || tally.stalled > 0 || tally.wrongChange > 0 ? 1 : 0;
}
