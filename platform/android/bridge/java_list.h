#pragma once

#include <vector>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kListInterface = "java.util.List";
inline constexpr const char* kArrayListClass = "java.util.ArrayList";

// A java.util.ArrayList that the Java side hands out: fixed once made, read with `size` and
// `get(int)`; an index outside the list throws java.lang.IndexOutOfBoundsException.
class JavaArrayList final : public JavaInstance {
 public:
  explicit JavaArrayList(std::vector<JavaValue> elements)
      : JavaInstance(kArrayListClass), elements_(std::move(elements)) {}
  // The list's elements, in order.
  const std::vector<JavaValue>& elements() const { return elements_; }

  // java.util.List and java.util.ArrayList.
  static std::vector<JavaClassDefinition> Definitions();

 private:
  const std::vector<JavaValue> elements_;
};

}  // namespace platform::android
