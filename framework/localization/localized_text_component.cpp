#include "framework/localization/localized_text_component.h"

#include "engine/core/application.h"
#include "framework/core/core.h"
#include "framework/localization/i_localization_service.h"

namespace Tessarin::Localization {

// A component destroyed without its OnDestroy (the engine going away) leaves no observer behind.
LocalizedTextComponent::~LocalizedTextComponent() { Unregister(); }

void LocalizedTextComponent::Start() {
  Initialize();
  Refresh();
}

void LocalizedTextComponent::OnDestroy() { Deinitialize(); }

void LocalizedTextComponent::Initialize() {
  valueUpdated_ = localizedText_->ValueUpdated().Subscribe([this] { TextUpdated(); });
  if (::engine::Application::isPlaying() && !registeredInLocalizationService_) {
    if (const auto service = Core::Localization()) {
      service_ = service;
      service->RegisterILanguageChangeObserver(this);
    }
  }
  Refresh();
}

void LocalizedTextComponent::Deinitialize() {
  Unregister();
  valueUpdated_.Reset();
}

void LocalizedTextComponent::Unregister() {
  if (!registeredInLocalizationService_) return;
  if (const auto service = service_.lock()) {
    service->UnregisterILanguageChangeObserver(this);
  } else {
    registeredInLocalizationService_ = false;
  }
}

void LocalizedTextComponent::Refresh() {
  localizedText_->MarkDirty();
  TextUpdated();
}

void LocalizedTextComponent::OnLanguageChanged(const std::shared_ptr<ILanguage>&) { Refresh(); }

void LocalizedTextComponent::OnLanguageChanged(const std::string&) { Refresh(); }

}  // namespace Tessarin::Localization
