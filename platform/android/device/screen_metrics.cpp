/*
 * Answers the Java calls that lead from an activity to the screen's size and density.
 * ExtendActivity hands out a window manager, the window manager a display, and the display's
 * getMetrics fills a metrics object the caller has constructed; later field reads return what was
 * filled in. Densities come from the script where it sets them, and otherwise, like the size, from
 * the running engine or its defaults. The getMetrics handler keeps a raw pointer to its
 * ScreenMetrics, so the definitions must be unregistered before that object goes.
 */
#include "platform/android/device/screen_metrics.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/screen/screen.h"
#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

namespace {

// The native side of one Java metrics object. Its fields stay 0 until getMetrics fills them, and
// they are a snapshot: a later change of the screen shows after another getMetrics call.
class DisplayMetricsInstance final : public JavaInstance {
 public:
  DisplayMetricsInstance() : JavaInstance(kDisplayMetricsClass) {}
  float xdpi = 0;
  float ydpi = 0;
  int widthPixels = 0;
  int heightPixels = 0;
};

}  // namespace

std::vector<JavaClassDefinition> ScreenMetrics::Definitions() {
  // Created once per set of definitions and captured by the handler, so repeated getDefaultDisplay
  // calls return the same object.
  const auto display = std::make_shared<JavaInstance>(kDisplayClass);

  JavaClassDefinition windowManager(kWindowManagerClass);
  windowManager.AddMethod("getDefaultDisplay", "()" + DescriptorOf(kDisplayClass),
                          [display](JavaInstance&, const JavaArgs&) { return JavaValue::Object(display); });

  JavaClassDefinition displayClass(kDisplayClass);
  displayClass.AddMethod("getMetrics", "(" + DescriptorOf(kDisplayMetricsClass) + ")V",
                         [this](JavaInstance&, const JavaArgs& args) {
                           RequireNonNull(args[0], "display metrics");
                           // The cast is to a reference, so an object of another native type
                           // raises std::bad_cast instead of being written to.
                           auto& metrics = dynamic_cast<DisplayMetricsInstance&>(*args[0].instance());
                           // One copy serves both axes, so a SetScript from another thread cannot
                           // mix an old xdpi with a new ydpi.
                           const ScreenMetricsScript s = script();
                           // The engine's screen when one runs, else a phone as a fresh engine has it.
                           const bool engine = engine::Engine::TryCurrent() != nullptr;
                           const float dpi = engine ? engine::Screen::dpi() : engine::Screen::kDefaultDpi;
                           // Each axis falls back by itself: with a scripted xdpi of 320, no ydpi
                           // and an engine dpi of 400, the result is 320 by 400.
                           metrics.xdpi = s.xdpi.value_or(dpi);
                           metrics.ydpi = s.ydpi.value_or(dpi);
                           metrics.widthPixels = engine ? engine::Screen::width() : engine::Screen::kDefaultWidth;
                           metrics.heightPixels = engine ? engine::Screen::height() : engine::Screen::kDefaultHeight;
                           return JavaValue();
                         });

  JavaClassDefinition metrics(kDisplayMetricsClass);
  metrics.AddConstructor("()V", [](const JavaArgs&) { return std::make_shared<DisplayMetricsInstance>(); })
      .AddFieldOf<DisplayMetricsInstance>("xdpi", "F",
                                          [](DisplayMetricsInstance& self) { return JavaValue::Float(self.xdpi); })
      .AddFieldOf<DisplayMetricsInstance>("ydpi", "F",
                                          [](DisplayMetricsInstance& self) { return JavaValue::Float(self.ydpi); })
      .AddFieldOf<DisplayMetricsInstance>("widthPixels", "I",
                                          [](DisplayMetricsInstance& self) { return JavaValue::Int(self.widthPixels); })
      .AddFieldOf<DisplayMetricsInstance>("heightPixels", "I", [](DisplayMetricsInstance& self) {
        return JavaValue::Int(self.heightPixels);
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(windowManager));
  definitions.push_back(std::move(displayClass));
  definitions.push_back(std::move(metrics));
  return definitions;
}

void ScreenMetrics::ExtendActivity(JavaClassDefinition& activity) {
  const auto windowManager = std::make_shared<JavaInstance>(kWindowManagerClass);
  activity.AddMethod("getWindowManager", "()" + DescriptorOf(kWindowManagerClass),
                     [windowManager](JavaInstance&, const JavaArgs&) { return JavaValue::Object(windowManager); });
}

}  // namespace platform::android
