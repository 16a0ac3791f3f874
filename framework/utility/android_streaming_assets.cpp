/*
 * Reads text files packed inside the Android app by driving Java's URL and reader classes over the
 * bridge. ReadText locates the package through PackageCodePath, opens the asset, collects its
 * lines and turns Java exceptions into IOException.
 */
#include "framework/utility/android_streaming_assets.h"

#include <optional>

#include "engine/core/application.h"
#include "framework/utility/errors.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::Utility {

namespace {

using platform::android::JavaClass;
using platform::android::JavaObject;

constexpr const char* kPlayerClass = "engine.android.Player";

std::string PackageCodePath() {
  JavaClass player(kPlayerClass);
  auto activity = player.GetStaticField<JavaObject>("currentActivity");
  player.Dispose();
  // ReadText's handler catches only JavaException, so this error reaches the caller unchanged.
  if (activity.isNull()) throw IOException("There is no current activity to read the app's package from.");
  std::string path = activity.Call<std::string>("getPackageCodePath");
  activity.Dispose();
  return path;
}

}  // namespace

bool AndroidStreamingAssets::IsAvailable() {
  // The Java runtime is asked only once the platform check has passed.
  return ::engine::Application::platform() == ::engine::RuntimePlatform::Android &&
         platform::android::JavaRuntime::Get().HasClass("java.net.URL");
}

std::string AndroidStreamingAssets::ReadText(std::string_view relativePath) {
  // Declared outside the try so that the handler can close a reader that was already created.
  JavaObject reader;
  try {
    const std::string url = "jar:file://" + PackageCodePath() + "!/assets/" + std::string(relativePath);
    auto stream = JavaObject::Create("java.net.URL", url).Call<JavaObject>("openStream");
    reader = JavaObject::Create("java.io.BufferedReader",
                                JavaObject::Create("java.io.InputStreamReader", stream, std::string("UTF-8")));
    std::string text;
    bool first = true;
    // Java's readLine strips the line end and returns null at the end of the stream, which ends
    // the loop. The separator goes before each line but the first, so "a\nb\n" comes back as
    // "a\nb".
    while (auto line = reader.Call<std::optional<std::string>>("readLine")) {
      text += (first ? "" : "\n") + *line;
      first = false;
    }
    reader.Call("close");
    reader.Dispose();
    return text;
  } catch (const platform::android::JavaException& error) {
    if (reader) reader.Call("close");
    reader.Dispose();
    // The error code lets a caller tell a missing file from other Java failures without parsing
    // the message.
    const bool missing = error.javaClassName() == "java.io.FileNotFoundException";
    throw IOException("Cannot read StreamingAssets/" + std::string(relativePath) + ": " + error.what(),
                      std::make_error_code(missing ? std::errc::no_such_file_or_directory : std::errc::io_error));
  }
}

}  // namespace Tessarin::Utility
