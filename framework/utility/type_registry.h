#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/json/json_type_hooks.h"

namespace Tessarin {

// A keyed service slot: the implementation's type name is read from the configuration at
// `typeKey`, else `defaultType` is used.
struct ServiceTypeKey {
  std::string typeKey;
  std::string defaultType;
};

// What a service type declares for the service host. Absent lists mean "not declared".
struct ServiceAttributes {
  std::optional<ServiceTypeKey> typeKey;
  bool identifyingType = false;
  std::optional<bool> failCoreInitializationOnServiceInitializationFail;
  std::optional<std::vector<std::string>> requiredServices;
  std::optional<std::vector<std::string>> initializeAfterServices;
  // Former forms of the two lists, read only when the current one is absent.
  std::optional<std::vector<std::string>> requiredModules;
  std::optional<std::vector<std::string>> initializeAfterModules;
};

// One registered type: its names, kind, bases in declaration order, how to create it and
// how to map it to JSON.
class TypeInfo {
 public:
  // The dotted name it was registered under, e.g. "Tessarin.Firebase.FirebaseService".
  const std::string& fullName() const { return fullName_; }
  // The last dotted part of the full name (without generic arguments).
  const std::string& name() const { return name_; }
  std::string namespaceName() const;
  const std::vector<std::string>& formerNames() const { return formerNames_; }
  bool isInterface() const { return isInterface_; }
  bool isAbstract() const { return isAbstract_ || isInterface_; }
  bool isObsolete() const { return isObsolete_; }
  const std::vector<const TypeInfo*>& bases() const { return bases_; }
  std::type_index cppType() const { return cppType_; }
  bool canCreateInstance() const { return create_ != nullptr; }
  const ServiceAttributes& service() const { return service_; }
  bool hasJsonMapping() const { return jsonWrite_ != nullptr; }

  // Whether a value of `other` can be used as this type: `other` is this type or derives
  // from it or implements it, directly or through its bases.
  bool IsAssignableFrom(const TypeInfo& other) const;

  // `object` (pointing at an object of exactly this type, or at this type's part of one) seen
  // as `target`: null when `target` is not this type or one of its bases.
  void* CastTo(void* object, const TypeInfo& target) const;

  // JSON mapping of an object of exactly this type (see hasJsonMapping()).
  void WriteJson(const void* object, PropertyTree& out) const { jsonWrite_(object, out); }
  void ReadJson(const PropertyTree& in, void* object) const { jsonRead_(in, object); }

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;

  explicit TypeInfo(std::type_index type) : cppType_(type) {}

  struct BaseLink {
    const TypeInfo* base;
    void* (*upcast)(void*);
  };

  std::string fullName_;
  std::string name_;
  std::vector<std::string> formerNames_;
  bool isInterface_ = false;
  bool isAbstract_ = false;
  bool isObsolete_ = false;
  std::vector<const TypeInfo*> bases_;
  std::vector<BaseLink> baseLinks_;
  std::type_index cppType_;
  std::shared_ptr<void> (*create_)() = nullptr;
  ServiceAttributes service_;
  void (*jsonWrite_)(const void*, PropertyTree&) = nullptr;
  void (*jsonRead_)(const PropertyTree&, void*) = nullptr;
};

class TypeRegistry;

// Describes a type while it is registered: `registry.Register<T>("Ns.T").Bases<IBase>()...`.
template <class T>
class TypeBuilder {
 public:
  // Made by TypeRegistry::Register; each call returns the builder for chaining.
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // The direct bases and interfaces, in declaration order; each must be registered already.
  // A base not registered yet is a programming error (std::logic_error).
  template <class... B>
  TypeBuilder& Bases();
  // A name the type was known by; lookups by that name find it.
  TypeBuilder& FormerlyKnownAs(std::string formerFullName);
  TypeBuilder& Interface();
  TypeBuilder& Abstract();
  TypeBuilder& Obsolete();

  // Service attributes.
  TypeBuilder& ServiceTypeKey(std::string typeKey, std::string defaultType = {});
  TypeBuilder& ServiceIdentifyingType();
  TypeBuilder& ServiceInitializationConfiguration(bool failCoreInitializationOnServiceInitializationFail);
  TypeBuilder& RequiredServices(std::vector<std::string> typeNames);
  TypeBuilder& InitializeAfterServices(std::vector<std::string> typeNames);
  TypeBuilder& RequiredModules(std::vector<std::string> typeNames);
  TypeBuilder& InitializeAfterModules(std::vector<std::string> typeNames);
  // The same lists by registered types, stored as their full names.
  // Each type named must be registered already (std::logic_error otherwise).
  template <class... S>
  TypeBuilder& RequiredServices();
  template <class... S>
  TypeBuilder& InitializeAfterServices();

  // The type as described so far.
  const TypeInfo& info() const { return info_; }

 private:
  template <class... S>
  std::vector<std::string> NamesOf() const;

  TypeRegistry& registry_;
  TypeInfo& info_;
};

// The types the system can find by name, scan by base and create without arguments. It is
// filled by explicit registration functions, one per subsystem, called in a fixed order; that
// order is the order in which scans find types. Safe to read from any thread.
class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T under its dotted full name. A name or C++ type registered twice is a
  // programming error (std::logic_error).
  template <class T>
  TypeBuilder<T> Register(std::string fullName);

  // By current or former full name; an assembly part after a comma is ignored. Generic names
  // with bracketed arguments are resolved by ReflectionUtility::GetType.
  const TypeInfo* Find(std::string_view fullName) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type T; an unregistered one is a programming error (std::logic_error).
  template <class T>
  const TypeInfo& Get() const;

  // The registered type of a polymorphic object's run-time type, or null.
  template <class T>
  const TypeInfo* FindRuntimeType(const T& object) const {
    return Find(std::type_index(typeid(object)));
  }

  // Every type in registration order.
  std::vector<const TypeInfo*> types() const;
  // Every type other than `base` that derives from or implements it, in registration order.
  std::vector<const TypeInfo*> GetInheritingTypes(const TypeInfo& base, bool includeAbstract,
                                                  bool includeInterfaces) const;

  // A new instance by the parameterless constructor, pointing at the whole object; null when
  // the type has none (interfaces, abstract types, types without such a constructor).
  std::shared_ptr<void> CreateInstance(const TypeInfo& type) const;
  // The same seen as T; null when the type has no parameterless constructor or is not a T.
  template <class T>
  std::shared_ptr<T> CreateInstance(const TypeInfo& type) const;
  template <class T>
  std::shared_ptr<T> CreateInstance(std::string_view fullName) const;

  // `object` (the whole object of type `actual`) seen as T; null when it is not a T.
  // `object` (an instance of `actual`, as CreateInstance gives it) seen as T, sharing its
  // ownership; null when it is null, T is unregistered or `actual` is not a T.
  template <class T>
  std::shared_ptr<T> Cast(const std::shared_ptr<void>& object, const TypeInfo& actual) const;

 private:
  template <class T>
  friend class TypeBuilder;

  void AddName(const std::string& name, const TypeInfo* info);
  TypeInfo& Add(std::type_index type, std::string fullName);

  mutable std::shared_mutex mutex_;
  std::deque<std::unique_ptr<TypeInfo>> storage_;
  std::vector<const TypeInfo*> order_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// ---- implementation ----

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string fullName) {
  static_assert(std::is_class_v<T>, "only classes are registered");
  TypeInfo* info = nullptr;
  {
    std::unique_lock lock(mutex_);
    info = &Add(std::type_index(typeid(T)), std::move(fullName));
    info->isAbstract_ = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->create_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (Serialization::Json::JsonMappable<T> && !std::is_abstract_v<T>) {
      info->jsonWrite_ = &Serialization::Json::detail::WriteErased<T>;
      info->jsonRead_ = &Serialization::Json::detail::ReadErased<T>;
    }
  }
  return TypeBuilder<T>(*this, *info);
}

template <class T>
const TypeInfo& TypeRegistry::Get() const {
  if (const TypeInfo* info = Find<T>()) return *info;
  throw std::logic_error(std::string("type not registered: ") + typeid(T).name());
}

template <class T>
std::shared_ptr<T> TypeRegistry::Cast(const std::shared_ptr<void>& object, const TypeInfo& actual) const {
  if (!object) return nullptr;
  const TypeInfo* target = Find<T>();
  if (!target) return nullptr;
  void* cast = actual.CastTo(object.get(), *target);
  return cast ? std::shared_ptr<T>(object, static_cast<T*>(cast)) : nullptr;
}

template <class T>
std::shared_ptr<T> TypeRegistry::CreateInstance(const TypeInfo& type) const {
  return Cast<T>(CreateInstance(type), type);
}

template <class T>
std::shared_ptr<T> TypeRegistry::CreateInstance(std::string_view fullName) const {
  const TypeInfo* type = Find(fullName);
  return type ? CreateInstance<T>(*type) : nullptr;
}

template <class T>
template <class... B>
TypeBuilder<T>& TypeBuilder<T>::Bases() {
  static_assert((std::is_base_of_v<B, T> && ...), "a declared base must be a base of the type");
  std::unique_lock lock(registry_.mutex_);
  auto link = [&]<class Base>() {
    auto found = registry_.byType_.find(std::type_index(typeid(Base)));
    if (found == registry_.byType_.end()) {
      throw std::logic_error("base of " + info_.fullName_ + " registered after it: " + typeid(Base).name());
    }
    info_.bases_.push_back(found->second);
    info_.baseLinks_.push_back({found->second, [](void* p) -> void* {
                                  return static_cast<Base*>(static_cast<T*>(p));
                                }});
  };
  (link.template operator()<B>(), ...);
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::FormerlyKnownAs(std::string formerFullName) {
  std::unique_lock lock(registry_.mutex_);
  registry_.AddName(formerFullName, &info_);
  info_.formerNames_.push_back(std::move(formerFullName));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Interface() {
  info_.isInterface_ = true;
  info_.create_ = nullptr;
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Abstract() {
  info_.isAbstract_ = true;
  info_.create_ = nullptr;
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Obsolete() {
  info_.isObsolete_ = true;
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::ServiceTypeKey(std::string typeKey, std::string defaultType) {
  info_.service_.typeKey = Tessarin::ServiceTypeKey{std::move(typeKey), std::move(defaultType)};
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::ServiceIdentifyingType() {
  info_.service_.identifyingType = true;
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::ServiceInitializationConfiguration(bool failCore) {
  info_.service_.failCoreInitializationOnServiceInitializationFail = failCore;
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::RequiredServices(std::vector<std::string> typeNames) {
  info_.service_.requiredServices = std::move(typeNames);
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::InitializeAfterServices(std::vector<std::string> typeNames) {
  info_.service_.initializeAfterServices = std::move(typeNames);
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::RequiredModules(std::vector<std::string> typeNames) {
  info_.service_.requiredModules = std::move(typeNames);
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::InitializeAfterModules(std::vector<std::string> typeNames) {
  info_.service_.initializeAfterModules = std::move(typeNames);
  return *this;
}

template <class T>
template <class... S>
std::vector<std::string> TypeBuilder<T>::NamesOf() const {
  return {registry_.template Get<S>().fullName()...};
}

template <class T>
template <class... S>
TypeBuilder<T>& TypeBuilder<T>::RequiredServices() {
  return RequiredServices(NamesOf<S...>());
}

template <class T>
template <class... S>
TypeBuilder<T>& TypeBuilder<T>::InitializeAfterServices() {
  return InitializeAfterServices(NamesOf<S...>());
}

}  // namespace Tessarin

// The object mapper defines the JSON hooks that Register instantiates.
#include "framework/json/object_mapper.h"
