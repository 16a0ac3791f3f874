/*
 * Keeps a bundle's values in a map under one mutex and describes the class to the runtime.
 * Definition turns each row of a table into a put and a get method, whose bodies end in Put and
 * Find. A value keeps the kind it was put with, so a get compares kinds and falls back to the
 * row's default. The runtime matches the arguments to a signature before it runs one of these
 * bodies.
 */
#include "platform/android/bridge/android_bundle.h"

#include "platform/android/bridge/java_exception.h"

namespace platform::android {

namespace {

// One row of the table in Definition. Both signatures are built from `descriptor`; a get accepts
// only `kind` and otherwise returns `absent`.
struct TypedAccess {
  const char* put;
  const char* get;
  const char* descriptor;
  JavaValue::Kind kind;
  JavaValue absent;
};

// A null key becomes a Java exception here, before the map is touched.
const std::string& KeyOf(const JavaArgs& args) {
  const std::optional<std::string>& key = args[0].stringValue();
  if (!key) throw JavaException(kNullPointerException, "Bundle key is null");
  return *key;
}

}  // namespace

void AndroidBundle::Put(const std::string& key, JavaValue value) {
  std::lock_guard lock(mutex_);
  // A second put replaces the value together with its kind: after putInt("a", 1) and
  // putString("a", "x"), getInt("a") gives 0.
  entries_.insert_or_assign(key, std::move(value));
}

std::optional<JavaValue> AndroidBundle::Find(const std::string& key, JavaValue::Kind kind) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  // Nothing is converted between kinds, so getLong on a key put with putInt finds no value.
  if (it == entries_.end() || it->second.kind() != kind) return std::nullopt;
  return it->second;
}

// Hands out a copy, so the caller can walk it without the lock and sees no later puts.
std::map<std::string, JavaValue> AndroidBundle::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

JavaClassDefinition AndroidBundle::Definition() {
  JavaClassDefinition definition(kBundleClass);
  definition.AddConstructor("()V", [](const JavaArgs&) { return std::make_shared<AndroidBundle>(); });
  const TypedAccess accesses[] = {
      {"putString", "getString", kStringDescriptor, JavaValue::Kind::String, JavaValue::String(std::nullopt)},
      {"putInt", "getInt", "I", JavaValue::Kind::Int, JavaValue::Int(0)},
      {"putLong", "getLong", "J", JavaValue::Kind::Long, JavaValue::Long(0)},
      {"putFloat", "getFloat", "F", JavaValue::Kind::Float, JavaValue::Float(0)},
      {"putDouble", "getDouble", "D", JavaValue::Kind::Double, JavaValue::Double(0)},
      {"putBoolean", "getBoolean", "Z", JavaValue::Kind::Boolean, JavaValue::Boolean(false)},
  };
  for (const TypedAccess& access : accesses) {
    // The bodies outlive this table, so the get copies what it needs from the row. The put needs
    // nothing, as the value carries its own kind.
    const std::string type = access.descriptor;
    definition.AddMethodOf<AndroidBundle>(access.put, "(Ljava/lang/String;" + type + ")V",
                                          [](AndroidBundle& self, const JavaArgs& args) {
                                            self.Put(KeyOf(args), args[1]);
                                            return JavaValue();
                                          });
    definition.AddMethodOf<AndroidBundle>(
        access.get, "(Ljava/lang/String;)" + type,
        [kind = access.kind, absent = access.absent](AndroidBundle& self, const JavaArgs& args) {
          return self.Find(KeyOf(args), kind).value_or(absent);
        });
  }
  definition
      .AddMethodOf<AndroidBundle>("size", "()I",
                                  [](AndroidBundle& self, const JavaArgs&) {
                                    return JavaValue::Int(static_cast<std::int32_t>(self.entries().size()));
                                  })
      .AddMethodOf<AndroidBundle>("containsKey", "(Ljava/lang/String;)Z", [](AndroidBundle& self, const JavaArgs& args) {
        return JavaValue::Boolean(self.entries().contains(KeyOf(args)));
      });
  return definition;
}

}  // namespace platform::android
