#pragma once

#include <memory>
#include <string>

namespace Tessarin::Localization {

class ILanguage;

// Told by the localization service when it registers or unregisters the observer and when the
// active language changes. Observers keep their own "registered" flag from the first two calls.
class ILanguageChangeObserver {
 public:
  virtual ~ILanguageChangeObserver() = default;
  // Called by the service, on the main thread, when it registers the observer, when it drops it
  // (also at its stop), and after each change of the active language.
  virtual void OnRegisteredToLanguageChanges() = 0;
  virtual void OnUnregisteredFromLanguageChanges() = 0;
  virtual void OnLanguageChanged(const std::shared_ptr<ILanguage>& language) = 0;
  // Former form; the service never calls it.
  virtual void OnLanguageChanged(const std::string& languageName) = 0;
};

}  // namespace Tessarin::Localization
