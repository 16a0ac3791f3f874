/*
 * Builds the Java class definitions of a hash map and of five primitive boxes, each backed by a
 * small C++ instance class. A constructor body makes the instance, and the method bodies receive
 * it back as `self`. The map keeps its pairs in a plain vector in insertion order and finds keys
 * by a linear search, so it needs only equality from JavaValue, neither a hash nor an ordering.
 */
#include "platform/android/device/java_maps.h"

#include <memory>
#include <string>
#include <utility>

namespace platform::android {

namespace {

class HashMapInstance final : public JavaInstance {
 public:
  HashMapInstance() : JavaInstance(kHashMapClass) {}

  JavaValue Put(const JavaValue& key, const JavaValue& value) {
    // Keys stay unique: putting "a" with 1 returns null, putting "a" with 2 then returns 1, and
    // the size stays 1.
    for (auto& [k, v] : entries) {
      if (k == key) return std::exchange(v, value);
    }
    entries.emplace_back(key, value);
    return JavaValue::Null();
  }
  JavaValue Get(const JavaValue& key) const {
    for (const auto& [k, v] : entries) {
      if (k == key) return v;
    }
    // A missing key and a key stored with null give the same answer.
    return JavaValue::Null();
  }

  std::vector<std::pair<JavaValue, JavaValue>> entries;
};

class BoxInstance final : public JavaInstance {
 public:
  BoxInstance(std::string className, JavaValue value) : JavaInstance(std::move(className)), value(std::move(value)) {}
  // Fixed at construction, so a box shared by several holders reads the same for all of them.
  const JavaValue value;
};

JavaClassDefinition Box(const std::string& className, const std::string& primitive, const std::string& reader) {
  JavaClassDefinition box(className);
  // For "I" the constructor's signature is "(I)V" and the reader's "()I". The class name is
  // captured by copy because the body runs after this function's reference parameters are gone.
  box.AddConstructor("(" + primitive + ")V",
                     [className](const JavaArgs& args) { return std::make_shared<BoxInstance>(className, args[0]); })
      .AddMethodOf<BoxInstance>(reader, "()" + primitive, [](BoxInstance& self, const JavaArgs&) { return self.value; })
      .AddMethodOf<BoxInstance>("toString", "()Ljava/lang/String;",
                                [](BoxInstance& self, const JavaArgs&) { return JavaValue::String(self.value.ToString()); });
  return box;
}

}  // namespace

std::vector<JavaClassDefinition> JavaMaps::Definitions() {
  constexpr const char* kObject = "Ljava/lang/Object;";
  JavaClassDefinition hashMap(kHashMapClass);
  hashMap.AddConstructor("()V", [](const JavaArgs&) { return std::make_shared<HashMapInstance>(); })
      .AddMethodOf<HashMapInstance>(
          "put", std::string("(") + kObject + kObject + ")" + kObject,
          [](HashMapInstance& self, const JavaArgs& args) { return self.Put(args[0], args[1]); })
      .AddMethodOf<HashMapInstance>("get", std::string("(") + kObject + ")" + kObject,
                                    [](HashMapInstance& self, const JavaArgs& args) { return self.Get(args[0]); })
      .AddMethodOf<HashMapInstance>("size", "()I", [](HashMapInstance& self, const JavaArgs&) {
        return JavaValue::Int(static_cast<std::int32_t>(self.entries.size()));
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(hashMap));
  definitions.push_back(Box("java.lang.Boolean", "Z", "booleanValue"));
  definitions.push_back(Box("java.lang.Integer", "I", "intValue"));
  definitions.push_back(Box("java.lang.Long", "J", "longValue"));
  definitions.push_back(Box("java.lang.Float", "F", "floatValue"));
  definitions.push_back(Box("java.lang.Double", "D", "doubleValue"));
  return definitions;
}

}  // namespace platform::android
