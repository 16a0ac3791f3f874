#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "crosspromo/crosspromo_types.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/local_ad_filter.h"
#include "tests/framework/services/services_fixture.h"
#include "tests/support/cross_promo_fixtures.h"

namespace crosspromo_testing {

using namespace crosspromo_fixtures;
using namespace std::chrono_literals;

// The cross-promotion service on a fresh phone, over a registry of the framework's types, the
// service's contracts and targets and the fixtures (the service itself is made by the test,
// with fixture controllers). The configuration is the test's own; the core (for the asset service) starts
// only when a test asks for it.
class CrossPromoTest : public services_testing::ServicesTest {
 protected:
  static constexpr const char* FixtureSource = R"("waterfallsSource": "CrossPromoFixtures.FixtureWaterfallSource")";

  CrossPromoTest() {
    const auto registry = Tessarin::Utility::ReflectionUtility::registry();
    RegisterCrossPromoContracts(*registry);
    RegisterCrossPromoTargets(*registry);
    RegisterFixtureTypes(*registry);
  }
  ~CrossPromoTest() override {
    if (service) service->Deinitialize();
    service.reset();
    if (coreStarted_ && Core::IsInitialized()) Core::Deinitialize();
  }

  // Ships consent views that do not ask by themselves, an asset cache and the node
  // "CrossPromo" with `nodeFields`.
  void ShipNode(const std::string& nodeFields) {
    Ship(services_testing::ConsentConfig(false, R"("CoreAssets": {"resources": []}, "CrossPromo": {)" + nodeFields + "}"));
  }
  // Starts the core on the shipped configuration, for the asset service.
  void StartCore() {
    coreStarted_ = true;
    ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  }

  // A new service with fixture controllers, started on the shipped configuration.
  std::shared_ptr<CrossPromoService> StartService() {
    service = std::make_shared<CrossPromoService>(FixtureControllers);
    service->Initialize();
    return service;
  }
  FixtureWaterfallSource& Source() const { return dynamic_cast<FixtureWaterfallSource&>(*service->WaterfallsSource()); }
  FixtureController& Controller(AdUnit unit) const { return ControllerOf(*service, unit); }

  // Steps frames, with a short pause before each for the HTTP workers, until the condition
  // holds (at most 20 s of wall time).
  bool RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
      Step();
    }
    return true;
  }

  // Makes the filter see the package as installed (or not) from now on.
  void SetInstalled(const std::string& package, bool installed) {
    auto script = device->packages().script();
    if (installed) {
      script.installed.insert(package);
    } else {
      script.installed.erase(package);
    }
    device->packages().SetScript(script);
    clock->Advance(Tessarin::CrossPromo::LocalAdFilter::AnswerLifetime + 1s);
  }

  std::shared_ptr<CrossPromoService> service;

 private:
  bool coreStarted_ = false;
};

}  // namespace crosspromo_testing
