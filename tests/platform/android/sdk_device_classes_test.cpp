/*
 * Calls the Java classes that SDKs and the engine use on the phone and checks that the simulated
 * device answers and records them. Values go in through a device part's script or a Java call and
 * are read back from the other side. The tests also pin down details such as null arguments,
 * default values and the signatures of generic methods.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/screen/screen.h"
#include "tests/platform/android/device_test_fixture.h"

namespace android_testing {
namespace {

using SdkDeviceClassesTest = DeviceTest;

TEST_F(SdkDeviceClassesTest, TheHelperLibraryGivesTheCountryAndSystemProperties) {
  const JavaClass utils(kNativeUtilsClass);
  JavaObject helper = utils.GetStaticField<JavaObject>("instance");
  // The method is static, so it is called on the class of the instance object; further down, the
  // outer class gives the same kind of answer directly.
  EXPECT_EQ(JavaClass(helper.className()).CallStatic<std::string>("getISOCountry"), "USA");
  device->nativeUtils().SetScript({.isoCountry = "DEU", .systemProperties = {{"ro.build.version.sdk", "34"}}});
  EXPECT_EQ(utils.CallStatic<std::string>("getISOCountry"), "DEU");
  EXPECT_EQ(helper.Call<std::string>("GetAndroidSystemProperty", std::string("ro.build.version.sdk")), "34");
  // A property the script doesn't list reads as an empty string, not as null or an exception.
  EXPECT_EQ(helper.Call<std::string>("GetAndroidSystemProperty", std::string("ro.missing")), "");
}

TEST_F(SdkDeviceClassesTest, TheAudienceNetworkKeepsEveryDataProcessingCall) {
  const JavaClass settings(kAudienceNetworkSettingsClass);
  // The short form takes no country or state, and it is recorded with 0 for both. The two calls
  // are kept in order rather than the later one replacing the earlier.
  settings.CallStatic("setDataProcessingOptions", std::vector<std::string>{});
  settings.CallStatic("setDataProcessingOptions", std::vector<std::string>{"LDU"}, 1, 1000);
  EXPECT_EQ(device->audienceNetwork().dataProcessingCalls(),
            (std::vector<AudienceNetworkDataProcessing>{{{}, 0, 0}, {{"LDU"}, 1, 1000}}));
}

TEST_F(SdkDeviceClassesTest, TheAdQualityModuleKeepsItsAppKeysAndConsentsAndNeedsAnActivity) {
  JavaObject module = JavaClass(kAdQualityClass).CallStatic<JavaObject>("getInstance");
  JavaObject activity = JavaClass(kEnginePlayerClass).GetStaticField<JavaObject>(kCurrentActivityField);
  module.Call("initialize", activity, std::string("app-key"));
  module.Call("setUserConsent", false);
  // Both calls must be kept, in order; a record of just the latest value would lose the false.
  module.Call("setUserConsent", true);
  EXPECT_EQ(device->adQuality().initializedAppKeys(), (std::vector<std::string>{"app-key"}));
  EXPECT_EQ(device->adQuality().consentCalls(), (std::vector<bool>{false, true}));
  try {
    // An empty optional string is passed to Java as a null String, which must be refused with an
    // exception rather than recorded as a key.
    module.Call("initialize", activity, std::optional<std::string>());
    ADD_FAILURE() << "a null app key was taken";
  } catch (const JavaException& error) {
    EXPECT_EQ(error.javaClassName(), "java.lang.IllegalArgumentException");
  }
}

TEST_F(SdkDeviceClassesTest, TheActivityGivesDisplayMetricsAndStartsIntents) {
  JavaObject activity = JavaClass(kEnginePlayerClass).GetStaticField<JavaObject>(kCurrentActivityField);
  JavaObject metrics = JavaObject::Create(kDisplayMetricsClass);
  // getMetrics returns nothing and fills the object it is given, so the values are read from
  // metrics afterwards.
  activity.Call<JavaObject>("getWindowManager").Call<JavaObject>("getDefaultDisplay").Call("getMetrics", metrics);
  EXPECT_EQ(metrics.GetField<float>("xdpi"), engine::Screen::kDefaultDpi);
  EXPECT_EQ(metrics.GetField<int>("heightPixels"), engine::Screen::kDefaultHeight);
  device->screenMetrics().SetScript({.xdpi = 160.0f, .ydpi = 170.0f});
  // The object holds a snapshot, so it has to be filled again to see the new script.
  activity.Call<JavaObject>("getWindowManager").Call<JavaObject>("getDefaultDisplay").Call("getMetrics", metrics);
  EXPECT_EQ(metrics.GetField<float>("ydpi"), 170.0f);

  JavaObject settings = JavaObject::Create(kIntentClass, std::string("android.settings.WIFI_SETTINGS"));
  EXPECT_EQ(settings.Call<std::string>("getAction"), "android.settings.WIFI_SETTINGS");
  activity.Call("startActivity", settings);
  // The app's own launch intent is recorded with an empty action, which is the second entry
  // expected below.
  activity.Call("startActivity",
                activity.Call<JavaObject>("getPackageManager")
                    .Call<JavaObject>("getLaunchIntentForPackage", device->packages().script().packageName));
  EXPECT_EQ(device->activities().startedActions(), (std::vector<std::string>{"android.settings.WIFI_SETTINGS", ""}));
}

TEST_F(SdkDeviceClassesTest, AHashMapKeepsOneValuePerKeyAndBoxesGiveTheirValuesBack) {
  JavaObject map = JavaObject::Create(kHashMapClass);
  // HashMap is generic and declares its parameters as Object, so the signature is spelled out
  // instead of being taken from the String and Integer passed here.
  const JavaMethod put("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  // put returns the value it replaces: null for a new key, then "first" when 7 takes its place.
  // The size therefore stays 1.
  EXPECT_TRUE(map.Call<JavaValue>(put, std::string("k"), std::string("first")).isNull());
  EXPECT_EQ(map.Call<JavaValue>(put, std::string("k"), JavaObject::Create("java.lang.Integer", 7)),
            JavaValue::String("first"));
  EXPECT_EQ(map.Call<int>("size"), 1);
  JavaObject boxed = map.Call<JavaObject>(JavaMethod("get", "(Ljava/lang/Object;)Ljava/lang/Object;"), std::string("k"));
  EXPECT_EQ(boxed.Call<int>("intValue"), 7);
  EXPECT_EQ(JavaObject::Create("java.lang.Double", 0.5).Call<double>("doubleValue"), 0.5);
}

}  // namespace
}  // namespace android_testing
