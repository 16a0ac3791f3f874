/*
 * Stands in for java.util.Locale by handing the Java bridge a class definition whose handlers
 * answer from the script. getDefault builds a LocaleInstance from the script, and the two getters
 * read that instance alone.
 */
#include "platform/android/device/system_locale.h"

#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

class LocaleInstance final : public JavaInstance {
 public:
  // The strings are const copies, so a locale already handed out keeps its values when the script
  // changes later.
  LocaleInstance(std::string language, std::string country)
      : JavaInstance(kLocaleClass), language(std::move(language)), country(std::move(country)) {}
  const std::string language;
  const std::string country;
};

}  // namespace

std::vector<JavaClassDefinition> SystemLocale::Definitions() {
  JavaClassDefinition locale(kLocaleClass);
  locale
      .AddStaticMethod("getDefault", "()" + DescriptorOf(kLocaleClass),
                       [this](const JavaArgs&) {
                         // The script is read anew on each call. The handler captures `this`, so
                         // this object must outlive the definitions it returns.
                         const SystemLocaleScript s = script();
                         if (!s.hasDefault) return JavaValue::Null(kLocaleClass);
                         return JavaValue::Object(std::make_shared<LocaleInstance>(s.language, s.country));
                       })
      .AddMethodOf<LocaleInstance>("getLanguage", "()Ljava/lang/String;",
                                   [](LocaleInstance& self, const JavaArgs&) { return JavaValue::String(self.language); })
      .AddMethodOf<LocaleInstance>("getCountry", "()Ljava/lang/String;",
                                   [](LocaleInstance& self, const JavaArgs&) { return JavaValue::String(self.country); });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(locale));
  return definitions;
}

}  // namespace platform::android
