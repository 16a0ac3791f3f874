#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/ad_unit_controller_base.h"
#include "crosspromo/service/i_impression_target.h"
#include "framework/framework_types.h"
#include "framework/utility/task_completion_source.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_testing {

// What the recording targets were asked, in order: "impression <app>" and "click <app>".
inline std::vector<std::string>& Dispatches() {
  static std::vector<std::string> dispatches;
  return dispatches;
}

// Handles every impression.
class RecordingImpressionTarget final : public IImpressionTarget {
 public:
  int Priority() const override { return 0; }
  void Initialize() override {}
  void Deinitialize() override {}
  Tessarin::Utility::Task<bool> ExecuteImpression(AdUnit, DisplayedAdInfo info) override {
    Dispatches().push_back("impression " + info.promotedAppId);
    return Tessarin::Utility::Task<bool>::FromResult(true);
  }
};

// Handles every click with `answer`; while `hold` is set each click waits until the test
// completes it from `held`.
class ScriptedClickTarget final : public IClickTarget {
 public:
  static inline ClickResult answer{true, true};
  static inline bool hold = false;
  static inline std::vector<Tessarin::Utility::TaskCompletionSource<ClickResult>> held;

  int Priority() const override { return 0; }
  void Initialize() override {}
  void Deinitialize() override {}
  Tessarin::Utility::Task<ClickResult> ExecuteClick(AdUnit, DisplayedAdInfo info) override {
    Dispatches().push_back("click " + info.promotedAppId);
    if (!hold) return Tessarin::Utility::Task<ClickResult>::FromResult(answer);
    return held.emplace_back().task();
  }
};

// The service with the controllers this build ships, on a registry of the framework's types,
// the service's contracts and ad classes, the fixture source and the two recording targets.
// No download runs: a test puts the offers' files on the device itself (Arrived).
class AdUnitTest : public CrossPromoTest {
 protected:
  AdUnitTest() {
    Dispatches().clear();
    ScriptedClickTarget::answer = {true, true};
    ScriptedClickTarget::hold = false;
    ScriptedClickTarget::held.clear();
    auto registry = std::make_shared<Tessarin::TypeRegistry>();
    Tessarin::RegisterFrameworkTypes(*registry);
    RegisterCrossPromoContracts(*registry);
    RegisterCrossPromoAds(*registry);
    RegisterFixtureTypes(*registry);
    registry->Register<RecordingImpressionTarget>("Fixtures.RecordingImpressionTarget").Bases<IImpressionTarget>();
    registry->Register<ScriptedClickTarget>("Fixtures.ScriptedClickTarget").Bases<IClickTarget>();
    Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  }
  ~AdUnitTest() override { ScriptedClickTarget::held.clear(); }

  // Ships the node with the fixture source, no downloads and `nodeFields` (read afresh), and
  // starts the service.
  void StartUnits(const std::string& nodeFields = {}) {
    Tessarin::Config::ConfigTools::ResetConfigCache();
    ShipNode(std::string(FixtureSource) + R"(, "maximumConcurrentDownloads": 0)" +
             (nodeFields.empty() ? "" : ", " + nodeFields));
    service = std::make_shared<CrossPromoService>();
    service->Initialize();
    ASSERT_TRUE(service->IsInitialized());
  }

  // The same, with the service made and started by the framework's host, as the app has it;
  // `source` names the waterfall source.
  void StartUnitsInCore(const std::string& nodeFields = {}, const std::string& source = FixtureSource) {
    Tessarin::Config::ConfigTools::ResetConfigCache();
    RegisterCrossPromoService(*Tessarin::Utility::ReflectionUtility::registry());
    ShipNode(source + R"(, "maximumConcurrentDownloads": 0)" +
             (nodeFields.empty() ? "" : ", " + nodeFields));
    StartCore();
    service = Core::GetService<CrossPromoService>();
    ASSERT_TRUE(service && service->IsInitialized());
  }

  AdUnitControllerBase& UnitController(AdUnit unit) const {
    return dynamic_cast<AdUnitControllerBase&>(*service->GetAdUnitController(unit));
  }
  AdQueue& Queue(AdUnit unit, const std::string& placement = "default") const {
    return *UnitController(unit).GetQueue(placement);
  }

  // Writes a file standing for downloaded content; its local path.
  std::string File(const std::string& name, std::string_view bytes) const {
    const auto path = files.path() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // A video file that plays for `seconds`.
  std::string Clip(const std::string& name, double seconds) const {
    File(name + ".json", R"({"length": )" + std::to_string(seconds) + "}");
    return File(name, "video bytes");
  }
  // The offer at `position` of the queue has its content at `localPath` on the device.
  static void Arrived(AdQueue& queue, std::size_t position, const std::string& localPath) {
    queue.At(position)->SetLocalContentAssetUrl(localPath);
  }

  testing_support::TempDir files;
};

}  // namespace crosspromo_testing
