/*
 * Builds the Java classes through which the game asks for its activity, its own package and other
 * installed packages. The method bodies read the script anew on each call, so a SetScript shows in
 * the next query without registering the classes again. The activity and the package manager are
 * single objects shared by the calls, while each launch intent is a new object that carries its
 * package name.
 */
#include "platform/android/device/package_queries.h"

#include "engine/core/application.h"
#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

namespace {

// Keeps the package name on the Java object, so "getPackage" can answer from the intent alone,
// even after the script has changed.
class IntentInstance final : public JavaInstance {
 public:
  explicit IntentInstance(std::string package) : JavaInstance(kIntentClass), package(std::move(package)) {}
  const std::string package;
};

}  // namespace

PackageQueries::PackageQueries() {
  script_.packageName = engine::Application::identifier();
  // For the identifier "com.example.game" this gives "/data/app/com.example.game/base.apk". It is
  // worked out once: a script that changes packageName later must set packageCodePath as well.
  script_.packageCodePath = "/data/app/" + script_.packageName + "/base.apk";
  script_.installed = {script_.packageName};
}

std::vector<JavaClassDefinition> PackageQueries::Definitions() {
  // Created here and held by the bodies below, so repeated reads return the same Java object.
  const auto activity = std::make_shared<JavaInstance>(kActivityClass);
  const auto packageManager = std::make_shared<JavaInstance>(kPackageManagerClass);

  JavaClassDefinition player(kEnginePlayerClass);
  player.AddStaticField(kCurrentActivityField, DescriptorOf(kActivityClass), [this, activity] {
    return script().hasActivity ? JavaValue::Object(activity) : JavaValue::Null(kActivityClass);
  });

  JavaClassDefinition activityClass(kActivityClass);
  activityClass
      .AddMethod("getPackageManager", "()" + DescriptorOf(kPackageManagerClass),
                 [packageManager](JavaInstance&, const JavaArgs&) { return JavaValue::Object(packageManager); })
      .AddMethod("getPackageName", "()Ljava/lang/String;",
                 [this](JavaInstance&, const JavaArgs&) { return JavaValue::String(script().packageName); })
      .AddMethod("getPackageCodePath", "()Ljava/lang/String;",
                 [this](JavaInstance&, const JavaArgs&) { return JavaValue::String(script().packageCodePath); });

  JavaClassDefinition manager(kPackageManagerClass);
  manager.AddMethod("getLaunchIntentForPackage", "(Ljava/lang/String;)" + DescriptorOf(kIntentClass),
                    [this](JavaInstance&, const JavaArgs& args) {
                      RequireNonNull(args[0], "package name");
                      const std::string& package = *args[0].stringValue();
                      // A package that isn't installed is a normal answer, not an exception; only
                      // a null name is an error.
                      if (!script().installed.contains(package)) return JavaValue::Null(kIntentClass);
                      return JavaValue::Object(std::make_shared<IntentInstance>(package));
                    });

  JavaClassDefinition intent(kIntentClass);
  intent.AddMethodOf<IntentInstance>("getPackage", "()Ljava/lang/String;",
                                     [](IntentInstance& self, const JavaArgs&) { return JavaValue::String(self.package); });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(player));
  definitions.push_back(std::move(activityClass));
  definitions.push_back(std::move(manager));
  definitions.push_back(std::move(intent));
  return definitions;
}

}  // namespace platform::android
