#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/desktop/demo_scene.h"
#include "app/desktop/phone/phone_screens.h"
#include "app/desktop/window/game_window.h"
#include "app/run_remote_configuration.h"
#include "app/world/ad_world.h"
#include "engine/core/core.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/vexta_ads_facade.h"
#include "platform/android/device/simulated_device.h"
#include "platform/standins/ad_server_stand_in.h"

namespace {

// Shown when no scene is named on the command line.
constexpr const char* kFirstScene = GamePlayManager::kHomeScene;
// Tells `./dev run` to fall back to the headless runner.
constexpr int kNoDisplayExitCode = 69;

}  // namespace

// The desktop game: plays a scene in a window with the mouse as the touch.
// Usage: shop_desktop [scene]
int main(int argc, char** argv) {
  const std::string argument = argc > 1 ? argv[1] : "";
  if (argc > 2 || argument == "-h" || argument == "--help") {
    std::fprintf(argc > 2 ? stderr : stdout, "usage: shop_desktop [scene]\n");
    return argc > 2 ? 2 : 0;
  }
  try {
    engine::Engine engine;
    engine::Application::EnableSystemUrlOpener(true);
    engine::FrameDriver driver(engine);
    // The phone the framework's services talk to, answering in real time.
    platform::android::SimulatedDevice device;
    // The publisher's ad server, on loopback, for the cross-promotion service.
    platform::standins::AdServerStandIn adServer;
    ServeRunRemoteConfiguration(device);
    // The mediation network fills every load; the revenue server listens on loopback.
    app::AdWorld adWorld;
    RegisterDemoScene();

    // The window first: without a display the runner takes over whatever was asked.
    desktop::WindowOptions options;
    options.title = engine::Application::productName();
    desktop::GameWindow window(engine, options);
    // The phone's own screens and the vendors' ads are drawn over the game and answered by the
    // person at the mouse.
    desktop::PhoneScreens::LetThePersonAnswer(device, &adWorld.mediation());
    desktop::PhoneScreens phone(device, &adWorld.mediation());
    window.SetOverlay(&phone);
    const std::string scene = argument.empty() ? kFirstScene : argument;
    // The ads SDK, on the phone's simulated vendors; the ad manager starts it.
    Halvork::IAdsFacade::Bind(std::make_shared<Halvork::VextaAdsFacade>());
    StartGame(engine, scene);
    if (engine.activeSceneName() != scene) {
      if (!argument.empty()) {
        std::fprintf(stderr, "shop_desktop: no scene named '%s'\n", scene.c_str());
        return 2;
      }
      std::printf("shop_desktop: the game has no '%s' scene; showing the demo scene\n", scene.c_str());
      engine.RequestSceneLoad(kDemoSceneName);
    }
    window.Run(driver);
    Halvork::IAdsFacade::Bind(nullptr);
  } catch (const desktop::WindowUnavailable& error) {
    std::fprintf(stderr, "shop_desktop: %s\n", error.what());
    return kNoDisplayExitCode;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "shop_desktop: %s\n", error.what());
    return 1;
  }
  return 0;
}
