/*
 * Supplies the base Java classes that the runtime registers while it is being created. One helper
 * gives both throwable classes the same members.
 */
#include "platform/android/bridge/java_lang_classes.h"

namespace platform::android {

namespace {

// Each class gets its own constructors because the runtime does not look for them in superclasses.
// The captured name makes a new object report the class it was constructed as.
JavaClassDefinition ThrowableClass(const std::string& name, const std::string& superclass) {
  JavaClassDefinition definition(name, superclass);
  definition
      .AddConstructor("()V", [name](const JavaArgs&) { return std::make_shared<ThrowableInstance>(name, std::nullopt); })
      .AddConstructor("(Ljava/lang/String;)V",
                      [name](const JavaArgs& args) {
                        // A null message is kept as an absent one, which getMessage gives back as
                        // null.
                        return std::make_shared<ThrowableInstance>(name, args[0].stringValue());
                      })
      .AddMethodOf<ThrowableInstance>("getMessage", "()Ljava/lang/String;",
                                      [](ThrowableInstance& self, const JavaArgs&) {
                                        return JavaValue::String(self.message());
                                      });
  return definition;
}

}  // namespace

std::vector<JavaClassDefinition> JavaLangClasses() {
  std::vector<JavaClassDefinition> classes;
  // The empty superclass is what ends the runtime's walk up a class chain.
  classes.emplace_back(kObjectClass, "");
  classes.emplace_back(kStringClass);
  classes.push_back(ThrowableClass(kThrowableClass, kObjectClass));
  classes.push_back(ThrowableClass(kExceptionClass, kThrowableClass));
  return classes;
}

}  // namespace platform::android
