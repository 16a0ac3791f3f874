#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/core.h"
#include "framework/localization/i_language_change_observer.h"
#include "framework/localization/label.h"
#include "framework/localization/localization_service.h"
#include "tests/framework/services/services_fixture.h"

namespace localization_testing {

using Tessarin::Localization::ILanguage;
using Tessarin::Localization::LanguagePtr;
using Tessarin::Localization::LocalizationService;

// The framework's services on a fresh phone, with a configuration whose "localization" node
// the test gives.
class LocalizationTest : public services_testing::ServicesTest {
 protected:
  // Ships {"localization": node, ...more} for the next start.
  void ShipLocalization(const std::string& node, const std::string& more = {}) {
    Ship("{\"localization\": " + node + (more.empty() ? "" : ",\n" + more) + "}");
  }
  // Ships the node and starts the core.
  void StartWith(const std::string& node) {
    ShipLocalization(node);
    ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  }
  static std::shared_ptr<LocalizationService> Localization() {
    return std::dynamic_pointer_cast<LocalizationService>(Core::Localization());
  }
  static std::string ActiveName() {
    const auto service = Localization();
    return service && service->ActiveLanguage() ? service->ActiveLanguage()->Name() : "(none)";
  }

  // A localized label of `size` in a canvas, active.
  Tessarin::Localization::Label* MakeLabel(glm::vec2 size, int fontSize = 40) {
    if (!canvas_) {
      engine::GameObject* root = engine::GameObject::Create("Canvas");
      engine::RectTransform::Ensure(root)->SetSizeDelta({1000.0f, 1000.0f});
      root->AddComponent<engine::Canvas>();
      canvas_ = root;
    }
    engine::GameObject* object = engine::GameObject::Create("Label", canvas_->transform());
    engine::RectTransform::Ensure(object)->SetSizeDelta(size);
    auto* label = object->AddComponent<Tessarin::Localization::Label>();
    label->SetDefaultFontSize(fontSize);
    return label;
  }

 private:
  engine::GameObject* canvas_ = nullptr;
};

// An observer whose reactions the test gives; it counts the calls it gets.
class RecordingObserver : public Tessarin::Localization::ILanguageChangeObserver {
 public:
  explicit RecordingObserver(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

  void OnRegisteredToLanguageChanges() override { registered = true; }
  void OnUnregisteredFromLanguageChanges() override { registered = false; }
  void OnLanguageChanged(const LanguagePtr& language) override {
    changes.push_back(language ? language->Name() : "(none)");
    if (onChange_) onChange_();
  }
  void OnLanguageChanged(const std::string&) override { ++formerCalls; }

  bool registered = false;
  std::vector<std::string> changes;
  int formerCalls = 0;

 private:
  std::function<void()> onChange_;
};

}  // namespace localization_testing
