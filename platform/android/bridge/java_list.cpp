/*
 * Describes the list interface and the array list to the runtime, with bodies that read the
 * object's fixed elements. The interface declares no methods, so a call finds size and get through
 * the object's own class.
 */
#include "platform/android/bridge/java_list.h"

#include "platform/android/bridge/java_exception.h"

namespace platform::android {

std::vector<JavaClassDefinition> JavaArrayList::Definitions() {
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kListInterface));
  // This reference into the vector stays valid because nothing is added after it.
  JavaClassDefinition& list = definitions.emplace_back(kArrayListClass, "java.lang.Object",
                                                       std::vector<std::string>{kListInterface});
  list.AddMethodOf<JavaArrayList>("size", "()I",
                                  [](JavaArrayList& self, const JavaArgs&) {
                                    return JavaValue::Int(static_cast<std::int32_t>(self.elements().size()));
                                  })
      .AddMethodOf<JavaArrayList>("get", "(I)Ljava/lang/Object;", [](JavaArrayList& self, const JavaArgs& args) {
        const std::int32_t index = args[0].intValue();
        const auto size = static_cast<std::int32_t>(self.elements().size());
        // The comparison is signed, so a negative index is caught before the cast to an unsigned
        // one. With 3 elements, 0 to 2 pass and -1 and 3 throw.
        if (index < 0 || index >= size) {
          throw JavaException("java.lang.IndexOutOfBoundsException",
                              "Index: " + std::to_string(index) + ", Size: " + std::to_string(size));
        }
        return self.elements()[static_cast<std::size_t>(index)];
      });
  return definitions;
}

}  // namespace platform::android
