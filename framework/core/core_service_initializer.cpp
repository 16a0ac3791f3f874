/*
 * Takes one service through its life: dependencies are read as registered types, an instance is
 * created or taken over from the core property, and start and stop report through a callback.
 * Synchronous services call back before Initialize or Deinitialize returns; for asynchronous ones
 * the callback is stored until an event is handled on the main thread. CreateServiceInstance has
 * to come first, since without an instance Initialize reports false and Deinitialize finishes at
 * once. The two classes at the end differ in where the service class comes from: configuration
 * with a default, or the constructor argument.
 */
#include "framework/core/core_service_initializer.h"

#include "framework/core/core_service_contract.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/core/property_tree.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/performance.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {

namespace {

constexpr const char* kEditorLoggerConfigurator = "EditorLoggerConfiguratorService";

std::optional<std::vector<ServiceTypeReference>> Resolve(const std::optional<std::vector<std::string>>& names,
                                                         const TypeRegistry& registry) {
  // An absent list stays distinct from a declared but empty one.
  if (!names) return std::nullopt;
  std::vector<ServiceTypeReference> types;
  // The name is kept beside the lookup result, so a name that is not registered can still be
  // reported.
  for (const std::string& name : *names) types.push_back({name, registry.Find(name)});
  return types;
}

// Depth first over the bases in declaration order.
const TypeInfo* FirstIdentifyingInterface(const TypeInfo& type) {
  // The type itself is not tested. If the first base is not identifying but inherits an
  // identifying interface, that one wins over an identifying second base.
  for (const TypeInfo* base : type.bases()) {
    if (base->isInterface() && base->service().identifyingType) return base;
    if (const TypeInfo* found = FirstIdentifyingInterface(*base)) return found;
  }
  return nullptr;
}

std::string StopwatchKey(const TypeInfo& type) { return "core_service_init_" + type.name(); }

}  // namespace

CoreServiceInitializer::~CoreServiceInitializer() = default;

std::string CoreServiceInitializer::ToString() const {
  if (const TypeInfo* type = ServiceType()) return type->fullName();
  const TypeInfo* identifying = ServiceIdentifyingType();
  return identifying ? identifying->fullName() : std::string();
}

void CoreServiceInitializer::ReadDependencies(const TypeRegistry& registry) {
  const TypeInfo* type = ServiceType();
  if (!type) return;
  const ServiceAttributes& attributes = type->service();
  // The lists are not merged: a declared requiredServices, even an empty one, hides
  // requiredModules completely. The same holds for the pair below.
  requiredServices_ = Resolve(attributes.requiredServices ? attributes.requiredServices : attributes.requiredModules,
                              registry);
  initializeAfterServices_ = Resolve(
      attributes.initializeAfterServices ? attributes.initializeAfterServices : attributes.initializeAfterModules,
      registry);
}

bool CoreServiceInitializer::Matches(const TypeInfo& type) const {
  const TypeInfo* identifying = ServiceIdentifyingType();
  if (ServiceType() == &type || identifying == &type) return true;
  // An obsolete type also matches when it is related to the identifying type in either direction;
  // a type that is not obsolete has to be one of the two exactly.
  return identifying && type.isObsolete() && (type.IsAssignableFrom(*identifying) || identifying->IsAssignableFrom(type));
}

void CoreServiceInitializer::CreateServiceInstance(const TypeRegistry& registry) {
  const TypeInfo* type = ServiceType();
  const TypeInfo* identifying = ServiceIdentifyingType();
  // A second call keeps the existing instance and its subscriptions.
  if (instance_ || !type || !identifying) return;
  if (!identifying->IsAssignableFrom(*type)) {
    Utility::Exceptions::Throw(InvalidOperationException("'" + type->fullName() + "' is not an implementation of '" +
                                                         identifying->fullName() + "'. Invalid 'Services Facade Config'."));
    return;
  }
  const TypeInfo* contract = registry.Find<ICoreServiceBase>();
  const TypeInfo* asyncContract = registry.Find<IAsyncCoreService>();
  std::shared_ptr<void> instance;
  if (corePropertyInfo_ && corePropertyInfo_->get) {
    const CorePropertyValue kept = corePropertyInfo_->get();
    // The kept object is reused only if its class is exactly the chosen one; an instance of a
    // derived class or of a previously configured class is passed over and a new one is created.
    if (kept.whole && kept.type == type) instance = kept.whole;
  }
  if (!instance) instance = registry.CreateInstance(*type);
  // The instance pointer addresses the whole object, while the contract is a virtual base that can
  // lie at another address, so the registry has to do the cast before the static_cast below is
  // valid.
  void* asContract = instance && contract ? type->CastTo(instance.get(), *contract) : nullptr;
  if (!asContract) {
    Utility::Exceptions::Throw(InvalidOperationException("Cannot create service of type '" + type->fullName() +
                                                         "': it has no public parameterless constructor."));
    return;
  }
  instance_ = std::move(instance);
  service_ = static_cast<ICoreServiceBase*>(asContract);
  void* asAsync = asyncContract ? type->CastTo(instance_.get(), *asyncContract) : nullptr;
  asyncService_ = static_cast<IAsyncCoreService*>(asAsync);
  if (asyncService_) {
    // The service may report from any thread; its results are handled on the main thread.
    std::weak_ptr<CoreServiceInitializer> weak = weak_from_this();
    // The weak pointer is locked only when the main thread runs the continuation, so a pending
    // event neither keeps this initializer alive nor reaches it after its destruction.
    auto onMainThread = [weak](void (*handle)(CoreServiceInitializer&)) {
      return [weak, handle] {
        ContinueOnMainThread([weak, handle] {
          if (auto self = weak.lock()) handle(*self);
        });
      };
    };
    asyncSubscriptions_.clear();
    asyncSubscriptions_.push_back(asyncService_->InitializationSucceeded().Subscribe(
        onMainThread([](CoreServiceInitializer& self) { self.OnAsyncResult(true); })));
    asyncSubscriptions_.push_back(asyncService_->InitializationFailed().Subscribe(
        onMainThread([](CoreServiceInitializer& self) { self.OnAsyncResult(false); })));
    asyncSubscriptions_.push_back(asyncService_->Deinitialized().Subscribe(
        onMainThread([](CoreServiceInitializer& self) { self.OnAsyncDeinitialized(); })));
  }
  if (corePropertyInfo_ && corePropertyInfo_->set) {
    void* asDeclared = nullptr;
    if (const TypeInfo* declared = registry.Find(corePropertyInfo_->typeFullName)) {
      asDeclared = type->CastTo(instance_.get(), *declared);
    }
    // The first pointer addresses the declared type's part of the object but shares ownership with
    // the whole instance. It is null when the declared type is not registered or the cast fails;
    // the whole object and its class are passed in either case.
    corePropertyInfo_->set({asDeclared ? std::shared_ptr<void>(instance_, asDeclared) : nullptr, instance_, type});
  }
}

void CoreServiceInitializer::ClearServiceInstance() {
  // The handlers go before the instance they are subscribed to is released, and the two raw
  // pointers into it are reset right after.
  asyncSubscriptions_.clear();
  instance_.reset();
  service_ = nullptr;
  asyncService_ = nullptr;
  isServiceInitialized_ = false;
  // A kept instance left in the property could be picked up again by the next
  // CreateServiceInstance.
  if (corePropertyInfo_ && corePropertyInfo_->set) corePropertyInfo_->set({});
}

void CoreServiceInitializer::Initialize(InitializeCallback done) {
  const TypeInfo* type = ServiceType();
  if (!service_ || !type) {
    done(false);
    return;
  }
  // A service that is already running, such as a reused instance, counts as a success without
  // being started or timed again.
  if (service_->IsInitialized()) {
    isServiceInitialized_ = true;
    done(true);
    return;
  }
  const std::string& name = type->name();
  if (asyncService_) {
    Log::InfoFormat("Will initialize service asynchronously: {0}", name);
    Utility::Performance::StartExecution(StopwatchKey(*type));
    // Stored before the call because the service may report before its Initialize returns;
    // OnAsyncResult drops a result that finds no callback.
    initializeCallback_ = std::move(done);
    asyncService_->Initialize();
    return;
  }
  if (name != kEditorLoggerConfigurator) Log::InfoFormat("Will initialize service synchronously: {0}", name);
  Utility::Performance::StartExecution(StopwatchKey(*type));
  try {
    service_->Initialize();
  } catch (...) {
    // The measurement is closed on this path too; the exception then reaches the caller and `done`
    // is not called.
    Utility::Performance::EndExecution(StopwatchKey(*type));
    throw;
  }
  Utility::Performance::EndExecution(StopwatchKey(*type));
  // The service's own flag decides: one that returns normally but does not say it is initialized
  // is reported as failed.
  isServiceInitialized_ = service_->IsInitialized();
  done(isServiceInitialized_);
}

void CoreServiceInitializer::AbandonInitialize() {
  if (!initializeCallback_) return;
  // With the callback gone, OnAsyncResult ignores a late report, so the measurement has to be
  // ended here instead.
  initializeCallback_ = nullptr;
  if (const TypeInfo* type = ServiceType()) Utility::Performance::EndExecution(StopwatchKey(*type));
}

void CoreServiceInitializer::OnAsyncResult(bool succeeded) {
  // Emptying the member first means a repeated report does nothing, and `done` may start another
  // Initialize without its new callback being lost.
  auto done = std::exchange(initializeCallback_, nullptr);
  if (!done) return;
  Utility::Performance::EndExecution(StopwatchKey(*ServiceType()));
  isServiceInitialized_ = succeeded;
  done(succeeded);
}

void CoreServiceInitializer::Deinitialize(std::function<void()> done) {
  if (!service_) {
    done();
    return;
  }
  if (asyncService_) {
    // As with the start, the callback is in place before the service can report.
    deinitializeCallback_ = std::move(done);
    asyncService_->Deinitialize();
    return;
  }
  // An exception from the service propagates before the flag is cleared and before `done` is
  // called.
  service_->Deinitialize();
  isServiceInitialized_ = false;
  done();
}

void CoreServiceInitializer::OnAsyncDeinitialized() {
  auto done = std::exchange(deinitializeCallback_, nullptr);
  if (!done) return;
  isServiceInitialized_ = false;
  done();
}

bool CoreServiceInitializer::FailsCoreInitializationOnFailure() const {
  if (const TypeInfo* identifying = ServiceIdentifyingType()) {
    // A value set on the identifying type wins even when it is false: false there and true on the
    // class gives false. The class is consulted only when the identifying type sets nothing, and
    // false is the result when neither does.
    if (const auto& fails = identifying->service().failCoreInitializationOnServiceInitializationFail) return *fails;
  }
  const TypeInfo* type = ServiceType();
  return type && type->service().failCoreInitializationOnServiceInitializationFail.value_or(false);
}

// ---- keyed slots ----------------------------------------------------------------------------

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(const TypeInfo* serviceIdentifyingType,
                                                                               const PropertyTree& config,
                                                                               const TypeRegistry& registry)
    : serviceIdentifyingType_(serviceIdentifyingType) {
  if (!serviceIdentifyingType) throw ArgumentNullException("serviceIdentifyingType");
  // Without a key there is nothing to look up in the configuration, so the error is logged and no
  // class is resolved.
  if (!serviceIdentifyingType->service().typeKey) {
    Log::ErrorFormat(MissingKeyError, serviceIdentifyingType->fullName());
    return;
  }
  serviceType_ = ResolveServiceType(config, registry);
}

const TypeInfo* TypeConfigurableCoreServiceInitializer::ResolveServiceType(const PropertyTree& config,
                                                                           const TypeRegistry& registry) const {
  const ServiceTypeKey& key = *serviceIdentifyingType_->service().typeKey;
  const auto* configured = config.GetProperty(key.typeKey);
  if (configured && !configured->Value().empty()) {
    const TypeInfo* type = registry.Find(configured->Value());
    if (!type) Log::ErrorFormat(UnknownTypeError, configured->Value());
    // A configured name that is not registered gives null rather than the default, so a misspelled
    // entry does not silently start another service. The default applies only when the property is
    // missing or empty.
    return type;
  }
  return key.defaultType.empty() ? nullptr : registry.Find(key.defaultType);
}

// ---- other services -------------------------------------------------------------------------

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const TypeInfo& serviceType)
    : serviceType_(&serviceType), serviceIdentifyingType_(FirstIdentifyingInterface(serviceType)) {
  // A class without an identifying interface identifies itself, so CreateServiceInstance, which
  // needs both types, can still create it.
  if (!serviceIdentifyingType_) serviceIdentifyingType_ = &serviceType;
}

}  // namespace Tessarin
