#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "framework/localization/i_language_change_observer.h"
#include "framework/localization/localized_text.h"

namespace Tessarin::Localization {

class ILocalizationService;

// A scene component that holds a LocalizedText and shows it through TextUpdated, refreshed at
// every language change. On its first frame it initialises: it follows the text's recomputations,
// registers with the localization service and refreshes. Without a localization service it
// does not register and shows the key or the raw text. Destroying it unregisters it.
class LocalizedTextComponent : public engine::Behaviour, public ILanguageChangeObserver {
 public:
  ~LocalizedTextComponent() override;

  // The component's text, and whether the service holds the component as an observer.
  const std::shared_ptr<LocalizedText>& Text() const { return localizedText_; }
  bool RegisteredInLocalizationService() const { return registeredInLocalizationService_; }

  void Start() override;
  void OnDestroy() override;

  void OnRegisteredToLanguageChanges() override { registeredInLocalizationService_ = true; }
  void OnUnregisteredFromLanguageChanges() override { registeredInLocalizationService_ = false; }
  void OnLanguageChanged(const std::shared_ptr<ILanguage>& language) override;
  void OnLanguageChanged(const std::string& languageName) override;

 protected:
  virtual void Initialize();
  virtual void Deinitialize();
  // Shows the current text.
  virtual void TextUpdated() = 0;

  // Puts another text in place (before Initialize).
  void SetLocalizedText(std::shared_ptr<LocalizedText> text) { localizedText_ = std::move(text); }

 private:
  void Refresh();
  void Unregister();

  std::shared_ptr<LocalizedText> localizedText_ = std::make_shared<LocalizedText>();
  bool registeredInLocalizationService_ = false;  // set and cleared by the service's callbacks
  engine::Subscription valueUpdated_;              // from Initialize to Deinitialize
  std::weak_ptr<ILocalizationService> service_;    // the service registered with
};

}  // namespace Tessarin::Localization
