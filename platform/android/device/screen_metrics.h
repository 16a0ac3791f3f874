#pragma once

#include <optional>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

inline constexpr const char* kWindowManagerClass = "android.view.WindowManager";
inline constexpr const char* kDisplayClass = "android.view.Display";
inline constexpr const char* kDisplayMetricsClass = "android.util.DisplayMetrics";

struct ScreenMetricsScript {
  // Physical pixels per inch along each axis; unset: the engine screen's dpi (without an engine,
  // a fresh engine's).
  std::optional<float> xdpi;
  std::optional<float> ydpi;
};

// The phone's display metrics: on the activity "getWindowManager", on the window manager
// "getDefaultDisplay", on the display "getMetrics(DisplayMetrics)", which fills a
// `new DisplayMetrics()` with the fields "xdpi", "ydpi", "widthPixels" and "heightPixels" (the
// engine screen's size). Main thread, as the engine's screen.
class ScreenMetrics : public Scripted<ScreenMetricsScript> {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();
  // Adds "getWindowManager" to the activity's class.
  void ExtendActivity(JavaClassDefinition& activity);
};

}  // namespace platform::android
