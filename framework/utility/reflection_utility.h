#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/utility/type_registry.h"

namespace Tessarin::Utility {

// Type lookup, scans and creation by name over the current type registry. The default
// registry holds the framework's types (RegisterFrameworkTypes); subsystems above add theirs
// to it at start, and tests or hosts may put their own in place.
class ReflectionUtility {
 public:
  // The registry in use: the default one unless UseRegistry put another in place.
  static std::shared_ptr<TypeRegistry> registry();
  // Puts `registry` in place and returns the previous one; null brings back the default.
  static std::shared_ptr<TypeRegistry> UseRegistry(std::shared_ptr<TypeRegistry> registry);

  // The type of a full name, current or former. A generic name with bracketed arguments
  // ("Ns.Box`1[[Ns.Item]]") finds the instantiation registered under its canonical name
  // once every argument is known. Null when unknown; malformed generic names log an error.
  static const TypeInfo* GetType(std::string_view fullName);

  // The types that derive from or implement the base, in registration order; an unregistered T
  // gives none.
  static std::vector<const TypeInfo*> GetInheritingTypes(const TypeInfo& baseType, bool includeAbstract = false,
                                                         bool includeInterfaces = false);
  template <class T>
  static std::vector<const TypeInfo*> GetInheritingTypes(bool includeAbstract = false, bool includeInterfaces = false) {
    const TypeInfo* base = registry()->Find<T>();
    return base ? GetInheritingTypes(*base, includeAbstract, includeInterfaces) : std::vector<const TypeInfo*>{};
  }

  // A new instance by the parameterless constructor, or null.
  static std::shared_ptr<void> CreateInstance(std::string_view typeFullName);
  static std::shared_ptr<void> CreateInstance(const TypeInfo& type);
  // The same seen as T; null when the type is unknown, cannot be created or is not a T.
  template <class T>
  static std::shared_ptr<T> CreateInstance(std::string_view typeFullName) {
    const TypeInfo* type = GetType(typeFullName);
    return type ? registry()->CreateInstance<T>(*type) : nullptr;
  }
  template <class T>
  static std::shared_ptr<T> CreateInstance(const TypeInfo& type) {
    return registry()->CreateInstance<T>(type);
  }

  // The registered full name of a C++ type, else its C++ name; for messages about objects.
  static std::string GetTypeFullName(const std::type_info& type);

  // Drops the version, culture and public-key-token parts of an assembly-qualified name.
  static std::string StripAssemblyFullyQualifiedTypeName(std::string_view name);
};

}  // namespace Tessarin::Utility
