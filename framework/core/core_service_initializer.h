#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/core_facade.h"

namespace Tessarin {

class ICoreServiceBase;
class PropertyTree;
class IAsyncCoreService;
class TypeInfo;
class TypeRegistry;

// A service type a service declares it depends on: the name as declared and the type it
// names in the registry (null when the registry has none of that name).
struct ServiceTypeReference {
  std::string name;
  const TypeInfo* type = nullptr;
};

// The host's handle on one service: which class implements it, what it is identified by,
// what it depends on, its instance and its start and stop. Main thread only; results that a
// service reports from another thread are handed to the main thread first.
class CoreServiceInitializer : public std::enable_shared_from_this<CoreServiceInitializer> {
 public:
  using InitializeCallback = std::function<void(bool)>;

  // Drops the subscriptions to the service's events; the instance goes with its last holder.
  virtual ~CoreServiceInitializer();

  // The implementing class's full name.
  virtual std::string ToString() const;
  // The implementing class; null when none is known.
  virtual const TypeInfo* ServiceType() const = 0;
  // The type the service is matched by as a dependency and linked to a facade property by.
  virtual const TypeInfo* ServiceIdentifyingType() const = 0;
  bool CanCreateInstance() const { return ServiceType() != nullptr; }

  // Reads the dependency lists of the implementing class (current attributes, else the
  // former ones), each name looked up in `registry`.
  void ReadDependencies(const TypeRegistry& registry);
  const std::optional<std::vector<ServiceTypeReference>>& RequiredServices() const { return requiredServices_; }
  const std::optional<std::vector<ServiceTypeReference>>& InitializeAfterServices() const {
    return initializeAfterServices_;
  }
  // Whether this service matches the dependency type `type`.
  bool Matches(const TypeInfo& type) const;

  // The facade property (keyed slot) the instance is written to; null for a service outside the
  // slots.
  const CoreProperty* CorePropertyInfo() const { return corePropertyInfo_; }
  void SetCorePropertyInfo(const CoreProperty* property) { corePropertyInfo_ = property; }

  // Makes the instance unless there is one: the one the facade property still holds from an
  // earlier start when it is of the implementing class, else a new one. A class that is not
  // an implementation of the identifying type, or cannot be made, goes to Exceptions.Throw.
  virtual void CreateServiceInstance(const TypeRegistry& registry);
  // Drops the instance and empties the facade property.
  virtual void ClearServiceInstance();
  const std::shared_ptr<void>& ServiceInstance() const { return instance_; }
  ICoreServiceBase* service() const { return service_; }
  IAsyncCoreService* AsyncService() const { return asyncService_; }

  // Starts the service; `done` gets the result once, at once or later. Exceptions of the
  // service propagate.
  virtual void Initialize(InitializeCallback done);
  // Forgets a start whose result will not be waited for (its service threw).
  void AbandonInitialize();
  // Stops the service; `done` runs once it has stopped.
  void Deinitialize(std::function<void()> done);

  // Whether the last start succeeded and no stop came since.
  bool IsServiceInitialized() const { return isServiceInitialized_; }
  // Whether a failed start of this service fails the core: the identifying type's setting,
  // else the implementing class's, else not.
  bool FailsCoreInitializationOnFailure() const;

 private:
  void OnAsyncResult(bool succeeded);
  void OnAsyncDeinitialized();

  InitializeCallback initializeCallback_;
  std::function<void()> deinitializeCallback_;
  std::shared_ptr<void> instance_;
  ICoreServiceBase* service_ = nullptr;
  IAsyncCoreService* asyncService_ = nullptr;
  const CoreProperty* corePropertyInfo_ = nullptr;
  std::optional<std::vector<ServiceTypeReference>> requiredServices_;
  std::optional<std::vector<ServiceTypeReference>> initializeAfterServices_;
  bool isServiceInitialized_ = false;
  std::vector<engine::Subscription> asyncSubscriptions_;
};

// The service of a keyed slot: its class is named by the configuration at the slot
// interface's type key, else by the key's default type.
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer {
 public:
  static constexpr const char* UnknownTypeError =
      "The reflected type {0} was not found in Assembly. This might have happened because of namespace change. "
      "Please verify your 'Services Facade Config'";
  static constexpr const char* MissingKeyError =
      "Cannot Initialize Service of type {0}. No 'ServiceTypeKeyAttribute' found on it.";

  // `serviceIdentifyingType` is the slot interface; null is an ArgumentNullException.
  TypeConfigurableCoreServiceInitializer(const TypeInfo* serviceIdentifyingType, const PropertyTree& config,
                                         const TypeRegistry& registry);

  const TypeInfo* ServiceType() const override { return serviceType_; }
  const TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }

 private:
  const TypeInfo* ResolveServiceType(const PropertyTree& config, const TypeRegistry& registry) const;

  const TypeInfo* serviceType_ = nullptr;
  const TypeInfo* serviceIdentifyingType_ = nullptr;
};

// A service outside the keyed slots: its class, identified by the first interface it
// implements that is marked as identifying, else by the class itself.
class TypeCoreServiceInitializer : public CoreServiceInitializer {
 public:
  // The service implemented by `serviceType`, which outlives it (the registry's).
  explicit TypeCoreServiceInitializer(const TypeInfo& serviceType);

  const TypeInfo* ServiceType() const override { return serviceType_; }
  const TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }

 private:
  const TypeInfo* serviceType_;
  const TypeInfo* serviceIdentifyingType_;
};

}  // namespace Tessarin
