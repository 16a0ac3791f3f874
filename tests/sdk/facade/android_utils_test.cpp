/*
 * Checks the helpers that carry C++ values over the Java bridge and those that ask the device
 * about itself. One shared dictionary with an entry for each value type is turned into a Java map
 * and into a bundle, and each entry is read back as its own type. The remaining tests script the
 * device's properties or package list and compare the answers, including one query that throws.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/android/bridge/android_bundle.h"
#include "platform/android/bridge/java_bridge.h"
#include "sdk/facade/android_utils.h"
#include "sdk/facade/whitelist_mechanism.h"
#include "tests/framework/framework_fixture.h"

namespace {

using platform::android::JavaObject;
using platform::android::JavaValue;
using Vexta::AndroidUtils;

class AndroidUtilsTest : public framework_testing::FrameworkTest {};

// The values are chosen to show a wrong type: 1 << 40 does not fit in 32 bits, so it would be lost
// in an int. 1.5 and 0.25 are exact in binary, so plain equality holds.
const std::map<std::string, AndroidUtils::Value> kValues = {
    {"name", std::string("shop")}, {"on", true},   {"count", std::int32_t{3}},
    {"big", std::int64_t{1} << 40}, {"rate", 1.5f}, {"precise", 0.25},
};

TEST_F(AndroidUtilsTest, ADictionaryBecomesAJavaMapOfBoxedValues) {
  JavaObject map = AndroidUtils::CreateJavaMapFromDictionary(kValues);
  EXPECT_EQ(map.className(), "java.util.HashMap");
  EXPECT_EQ(map.Call<int>("size"), 6);
  // The signature is written out because Java declares get with Object on both sides, while the
  // calls below pass a string and ask for other types.
  const platform::android::JavaMethod get("get", "(Ljava/lang/Object;)Ljava/lang/Object;");
  EXPECT_EQ(map.Call<JavaValue>(get, std::string("name")), JavaValue::String("shop"));
  // A Java map holds only objects, so a boolean or a number comes back boxed and is unwrapped by
  // the method of its own box class, such as intValue for an Integer.
  EXPECT_TRUE(map.Call<JavaObject>(get, std::string("on")).Call<bool>("booleanValue"));
  EXPECT_EQ(map.Call<JavaObject>(get, std::string("count")).Call<int>("intValue"), 3);
  EXPECT_EQ(map.Call<JavaObject>(get, std::string("big")).Call<std::int64_t>("longValue"), std::int64_t{1} << 40);
  EXPECT_EQ(map.Call<JavaObject>(get, std::string("rate")).Call<float>("floatValue"), 1.5f);
  EXPECT_EQ(map.Call<JavaObject>(get, std::string("precise")).Call<double>("doubleValue"), 0.25);
}

TEST_F(AndroidUtilsTest, ADictionaryBecomesABundleWithTheRightPutCalls) {
  JavaObject bundle = AndroidUtils::CreateAndroidBundleFromDictionary(kValues);
  // A cast to a reference throws when the object is no bundle, so the test ends here and does not
  // read entries from something else.
  const auto& entries = dynamic_cast<const platform::android::AndroidBundle&>(*bundle.instance()).entries();
  EXPECT_EQ(entries.at("name"), JavaValue::String("shop"));
  EXPECT_EQ(entries.at("on"), JavaValue::Boolean(true));
  EXPECT_EQ(entries.at("count"), JavaValue::Int(3));
  EXPECT_EQ(entries.at("big"), JavaValue::Long(std::int64_t{1} << 40));
  EXPECT_EQ(entries.at("rate"), JavaValue::Float(1.5f));
  EXPECT_EQ(entries.at("precise"), JavaValue::Double(0.25));
}

TEST_F(AndroidUtilsTest, SystemPropertiesComeFromTheDeviceHelper) {
  device->nativeUtils().SetScript({.isoCountry = "USA", .systemProperties = {{"ro.product.model", "Pixel"}}});
  EXPECT_EQ(AndroidUtils::GetProp("ro.product.model"), "Pixel");
  // An unknown property reads as an empty text and not as an error.
  EXPECT_EQ(AndroidUtils::GetProp("ro.unknown"), "");
  EXPECT_EQ(AndroidUtils::GetCurrentStorefront(), AndroidUtils::Storefront::GooglePlayStore);
}

TEST_F(AndroidUtilsTest, AnyFacebookAppCountsAsInstalledAndAFailingQueryAsNone) {
  auto* whitelist = engine::GameObject::Create("WhitelistMechanism")->AddComponent<Vexta::WhitelistMechanism>();
  // Asked before the package list changes, so the later true can only come from the app added
  // below.
  EXPECT_FALSE(whitelist->IsFbInstalled());
  // The script is copied, extended and set again, which keeps the packages it already lists.
  auto script = device->packages().script();
  script.installed.insert("com.facebook.orca");
  device->packages().SetScript(script);
  EXPECT_TRUE(whitelist->IsFbInstalled());
  const auto asked = device->CallsOf(platform::android::kPackageManagerClass, "getLaunchIntentForPackage");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().arguments[0], JavaValue::String("com.facebook.orca"));

  // The app is still listed as installed, so the false below comes from the failing query alone:
  // the exception is caught and read as not installed.
  device->ThrowOnCall(platform::android::kPackageManagerClass, "getLaunchIntentForPackage",
                      "java.lang.SecurityException", "no queries", -1);
  EXPECT_FALSE(Vexta::WhitelistMechanism::HasApp("com.facebook.orca"));
}

}  // namespace
