#pragma once

#include <cstdint>

namespace platform::android {

// The Java references the bridge holds open, as the Java side counts them: every JavaClass and
// every non-null JavaObject (its copies share one) from its creation until its Dispose. A
// handle dropped without Dispose stays open, as an unreleased JNI reference does, so a test can
// show that a path releases what it took. Safe from any thread.
class JavaReferences {
 public:
  // How many references are open now.
  static std::int64_t open();

  // Called by the handles themselves.
  static void Opened();
  static void Released();
};

}  // namespace platform::android
