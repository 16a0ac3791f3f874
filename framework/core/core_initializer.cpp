#include "framework/core/core_initializer.h"

#include <algorithm>

#include "framework/core/config_tools.h"
#include "framework/core/core_initialization_exception.h"
#include "framework/core/core_service_contract.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/core/remote_config_handler.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/core/services_facade_config_node.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/extension_methods.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {

namespace {

// The separator depends on whether text was already written: {"A", "B"} becomes 'A', 'B', and an
// empty list gives an empty string.
std::string JoinQuoted(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
  return text;
}

// Each section appears only when its list has entries; CollectDependencies calls this with at
// least one of them filled.
std::string DependencyError(const CoreServiceInitializer& service, const std::vector<std::string>& missing,
                            const std::vector<std::pair<std::string, std::vector<std::string>>>& redundant) {
  std::string message = "Cannot Initialize Core. Services required by '" + service.ToString() +
                        "' are not set up correctly.";
  if (!missing.empty()) message += "\nMissing required services: " + JoinQuoted(missing);
  if (!redundant.empty()) {
    message += "\nRedundant implementations found of required service types:";
    for (const auto& [type, implementations] : redundant) {
      std::string list;
      for (const std::string& implementation : implementations) list += (list.empty() ? "" : ", ") + implementation;
      message += "\n'" + type + "': " + list;
    }
  }
  message += "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of "
             "services.";
  return message;
}

}  // namespace

CoreInitializer::CoreInitializer(std::shared_ptr<const CoreFacade> facade, std::shared_ptr<const TypeRegistry> registry)
    : facade_(std::move(facade)), registry_(std::move(registry)) {
  // The checks read the members, because the parameters have already been moved from.
  if (!facade_) throw ArgumentNullException("coreClassType");
  if (!registry_) throw ArgumentNullException("registry");
}

CoreInitializer::~CoreInitializer() = default;

std::shared_ptr<Config::Config> CoreInitializer::config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

// Returns a copy, so the start and stop loops can call into services without holding the lock, and
// the initializers stay alive even if the member list is emptied meanwhile.
std::vector<CoreInitializer::InitializerPtr> CoreInitializer::initializers() const {
  std::lock_guard lock(mutex_);
  return initializers_;
}

// Returns the configuration already held until a stop drops it. A facade without a setter is
// rejected before anything is loaded.
std::shared_ptr<Config::Config> CoreInitializer::LoadConfig() {
  if (auto existing = config()) return existing;
  if (!facade_->setConfig) {
    throw ArgumentException("Type '" + facade_->fullName +
                            "' does not contain public static Config property and as such is not fit to be treated as "
                            "'Core' class.");
  }
  auto loaded = Config::ConfigTools::LoadConfig();
  {
    std::lock_guard lock(mutex_);
    config_ = loaded;
  }
  // Called after the lock is released, because the facade's setter takes a lock of its own and the
  // two should not nest.
  facade_->setConfig(loaded);
  return loaded;
}

// Cached until the stop ends, so one run works with one node. The cache is not under the mutex and
// belongs to the main thread.
std::shared_ptr<Config::ServicesFacadeConfigNode> CoreInitializer::servicesFacadeConfigNode() {
  if (!servicesFacadeConfigNode_) {
    servicesFacadeConfigNode_ =
        LoadConfig()->GetConfigNode<Config::ServicesFacadeConfigNode>(Config::ServicesFacadeConfigNode::NodeKey);
  }
  return servicesFacadeConfigNode_;
}

void CoreInitializer::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    // The error goes on to the caller, but the start still ends announced: its callback hears
    // of the failure (the facade raises InitializationFailed and stops its stopwatch there).
    if (isInitializing_) {
      try {
        EndInitialization(false);
      } catch (...) {
        Log::ErrorFormat("Exception while announcing a failed start:\n{0}", std::current_exception());
      }
    }
    throw;
  }
}

// ---- start ----------------------------------------------------------------------------------

void CoreInitializer::Initialize(std::function<void(bool)> callback) {
  // In this case and the next, the new callback is not called; the one of a running start stays in
  // place.
  if (isInitialized_) {
    Log::Warning(AlreadyInitializedWarning);
    return;
  }
  if (isInitializing_) {
    Log::Warning(InitializingWarning);
    return;
  }
  // Set before the first step, because the service loop and late answers do nothing while this is
  // false.
  isInitializing_ = true;
  initializationCallback_ = std::move(callback);
  Guarded([this] {
    const auto node = servicesFacadeConfigNode();
    if (facade_->setRemoteConfigHandler) {
      auto handler = registry_->CreateInstance<Initialization::IRemoteConfigHandler>(node->remoteConfigHandlerTypeName);
      if (!handler) {
        // An empty name means that no handler is wanted and stays silent; a name that cannot be
        // created is only warned about. Either way the services start without a handler.
        if (!node->remoteConfigHandlerTypeName.empty()) {
          Log::WarningFormat(UnknownHandlerWarning, node->remoteConfigHandlerTypeName);
        }
      } else {
        // Stored before it is initialised, so that a later stop also reaches a handler whose
        // answer was not awaited.
        remoteConfigHandler_ = handler;
        facade_->setRemoteConfigHandler(handler);
        if (handler->IsAwaitable() && node->waitForRemoteConfig) {
          // Shared between copies of the callback, so a repeated call is recognised whichever copy
          // is used. A second call would otherwise start the services twice.
          auto called = std::make_shared<std::atomic<bool>>(false);
          std::weak_ptr<CoreInitializer> weak = weak_from_this();
          handler->Initialize([weak, called] {
            if (called->exchange(true)) {
              Log::Warning(RepeatedHandlerCallbackWarning);
              return;
            }
            ContinueOnMainThread([weak] {
              auto self = weak.lock();
              // Needs its own guard, because the outer one may have returned long ago. The check
              // drops the answer when the start was given up in the meantime.
              if (self && self->isInitializing_) self->Guarded([&] { self->StartServicesAndCheckConfigHash(); });
            });
          });
          return;
        }
        // No answer is awaited here, so the services start straight after this call, whether or
        // not the handler has finished.
        handler->Initialize({});
      }
    }
    StartServicesAndCheckConfigHash();
  });
}

// StartServices also returns while a service still owes its answer, so the hash check can run
// before the start has ended.
void CoreInitializer::StartServicesAndCheckConfigHash() {
  StartServices();
  SendConfigHashMismatch();
}

void CoreInitializer::SendConfigHashMismatch() {
  const TypeInfo* pluginsType = registry_->Find<Plugins::IPluginsService>();
  const CoreProperty* property = pluginsType ? facade_->FindProperty(pluginsType->fullName()) : nullptr;
  if (!property || !property->get) return;
  const CorePropertyValue plugins = property->get();
  if (plugins.value && !Config::ConfigTools::IsConfigFileUnchanged()) {
    // The cast from void is valid only because the property's value points at the IPluginsService
    // part of the object.
    static_cast<Plugins::IPluginsService*>(plugins.value.get())->SendTrackingEvent(ConfigHashMismatchEvent);
  }
}

// Nothing is created until the order and the dependencies have been checked, so a start that fails
// there leaves no service instances behind.
void CoreInitializer::StartServices() {
  const auto configuration = LoadConfig();
  Utility::Exceptions::Initialize(configuration->GetPropertyTree("diagnostics"));
  const std::vector<InitializerPtr> discovered = Discover();

  std::unordered_map<CoreServiceInitializer*, std::vector<InitializerPtr>> dependencies;
  // An unsound result does not stop the start yet: the sort comes first, so when there is also a
  // cycle the caller gets the exception and not a plain false.
  const bool dependenciesSound = CollectDependencies(discovered, dependencies);
  std::vector<InitializerPtr> sorted;
  try {
    // The map has an entry for every discovered service, an empty one where there are no
    // dependencies, so this lookup adds nothing.
    sorted = Utility::ExtensionMethods::TopologicalSort<InitializerPtr>(
        discovered, [&](const InitializerPtr& initializer) { return dependencies[initializer.get()]; }, true);
  } catch (const Utility::CyclicDependencyException& error) {
    throw CoreInitializationException(
        std::string("Core initialization failed. Cyclic dependency between services found. ") +
            "Details can be found in inner exception:\n'" + error.what() + "'",
        std::current_exception());
  }
  if (!dependenciesSound) {
    isInitialized_ = false;
    isInitializing_ = false;
    // The member is emptied before the call, so the callback may start the core again without its
    // new callback being lost.
    if (auto callback = std::exchange(initializationCallback_, nullptr)) callback(false);
    return;
  }

  // Published once every instance exists: GetService, from any thread, never sees one being made.
  for (const InitializerPtr& initializer : sorted) initializer->CreateServiceInstance(*registry_);
  {
    std::lock_guard lock(mutex_);
    initializers_ = sorted;
  }
  currentIndex_ = 0;
  InitializeNext();
}

// Builds one initializer per keyed interface that has a usable implementation, and one per
// concrete class outside those interfaces. Without a registered ICoreService the result is empty,
// and the start then succeeds with no services.
std::vector<CoreInitializer::InitializerPtr> CoreInitializer::Discover() {
  std::vector<InitializerPtr> found;
  const TypeInfo* serviceBase = registry_->Find<ICoreService>();
  if (!serviceBase) return found;
  const auto types = registry_->GetInheritingTypes(*serviceBase, true, true);
  const auto configuration = LoadConfig();

  std::vector<const TypeInfo*> keyed;
  for (const TypeInfo* type : types) {
    if (type->isInterface() && type->service().typeKey) keyed.push_back(type);
  }
  for (const TypeInfo* slot : keyed) {
    auto initializer = std::make_shared<TypeConfigurableCoreServiceInitializer>(slot, *configuration, *registry_);
    if (initializer->CanCreateInstance()) found.push_back(std::move(initializer));
  }
  for (const TypeInfo* type : types) {
    if (type->isInterface() || type->isAbstract()) continue;
    // A class that implements a keyed interface can enter only through its slot. If two classes
    // implement the same keyed interface, they are not both added here as services of their own.
    const bool inSlot =
        std::any_of(keyed.begin(), keyed.end(), [&](const TypeInfo* slot) { return slot->IsAssignableFrom(*type); });
    if (!inSlot) found.push_back(std::make_shared<TypeCoreServiceInitializer>(*type));
  }
  for (const InitializerPtr& initializer : found) {
    initializer->ReadDependencies(*registry_);
    // Stays null when the facade has no property of that type; such a service can still be found
    // through FindService.
    initializer->SetCorePropertyInfo(facade_->FindProperty(initializer->ServiceIdentifyingType()->fullName()));
  }
  return found;
}

// Fills in, for each service, the services that must start before it, and returns false if a
// requirement is not met. The loop goes on after a problem, so a single start logs the errors of
// all affected services.
bool CoreInitializer::CollectDependencies(
    const std::vector<InitializerPtr>& initializers,
    std::unordered_map<CoreServiceInitializer*, std::vector<InitializerPtr>>& dependencies) const {
  bool sound = true;
  for (const InitializerPtr& service : initializers) {
    std::vector<InitializerPtr>& list = dependencies[service.get()];
    auto addMatching = [&](const std::optional<std::vector<ServiceTypeReference>>& types) {
      if (!types) return;
      for (const InitializerPtr& candidate : initializers) {
        const bool matches = std::any_of(types->begin(), types->end(), [&](const ServiceTypeReference& reference) {
          return reference.type && candidate->Matches(*reference.type);
        });
        if (matches) list.push_back(candidate);
      }
    };
    // A type listed only here affects the order when it is present; its absence is no error.
    addMatching(service->InitializeAfterServices());
    addMatching(service->RequiredServices());
    if (!service->RequiredServices()) continue;

    std::vector<std::string> missing;
    std::vector<std::pair<std::string, std::vector<std::string>>> redundant;
    for (const ServiceTypeReference& required : *service->RequiredServices()) {
      std::vector<std::string> matches;
      for (const InitializerPtr& dependency : list) {
        if (required.type && dependency->Matches(*required.type)) matches.push_back(dependency->ToString());
      }
      // A reference whose type could not be resolved matches nothing, so it is reported as missing
      // under its written name.
      const std::string name = required.type ? required.type->fullName() : required.name;
      if (matches.empty()) missing.push_back(name);
      if (matches.size() > 1) redundant.emplace_back(name, std::move(matches));
    }
    if (!missing.empty() || !redundant.empty()) {
      sound = false;
      Log::Error([&] { return DependencyError(*service, missing, redundant); });
    }
  }
  return sound;
}

// Starts services from currentIndex_ on until one answers later, one fails or the list ends. Take
// A, B and C, where only B answers late: A moves the index from 0 to 1, B's call returns without
// an answer and the loop leaves. OnServiceResult later sets the index to 2 and enters again, C
// makes it 3, and 3 of 3 ends the start with success.
void CoreInitializer::InitializeNext() {
  const auto list = initializers();
  std::weak_ptr<CoreInitializer> weak = weak_from_this();
  while (isInitializing_) {
    if (currentIndex_ >= list.size()) {
      EndInitialization(true);
      return;
    }
    CoreServiceInitializer& initializer = *list[currentIndex_];
    const std::uint64_t step = ++step_;
    // Lets OnServiceResult recognise an answer given during the call. It then only stores the
    // result, and this loop goes on; otherwise a row of services that answer at once would nest
    // ever deeper on the stack.
    insideServiceCall_ = true;
    immediateResult_.reset();
    try {
      initializer.Initialize([weak, step](bool succeeded) {
        if (auto self = weak.lock()) self->OnServiceResult(step, succeeded);
      });
    } catch (...) {
      insideServiceCall_ = false;
      // Makes the callback stale, in case the service kept it before throwing and uses it later.
      ++step_;
      initializer.AbandonInitialize();
      Log::ErrorFormat("Exception while generating config:\n{0}", std::current_exception());
      EndInitialization(false);
      return;
    }
    insideServiceCall_ = false;
    if (!immediateResult_) return;  // the service reports later
    if (!AcceptResult(initializer, *immediateResult_)) {
      EndInitialization(false);
      return;
    }
    ++currentIndex_;
  }
}

// Takes a service's answer. A late one resumes the chain, and raising the step first means a
// second answer from the same service no longer matches.
void CoreInitializer::OnServiceResult(std::uint64_t step, bool succeeded) {
  if (step != step_ || !isInitializing_) return;
  if (insideServiceCall_) {
    immediateResult_ = succeeded;
    return;
  }
  ++step_;
  const auto list = initializers();
  if (currentIndex_ >= list.size()) return;
  if (!AcceptResult(*list[currentIndex_], succeeded)) {
    EndInitialization(false);
    return;
  }
  ++currentIndex_;
  InitializeNext();
}

// Returns whether the start may go on. A failure is tolerated if the service does not insist on
// success, or if the full name of its class is in the configured ignore list.
bool CoreInitializer::AcceptResult(CoreServiceInitializer& initializer, bool succeeded) {
  const TypeInfo& type = *initializer.ServiceType();
  Log::InfoFormat("Initialize service of type '{0}'", type.name());
  if (succeeded || !initializer.FailsCoreInitializationOnFailure()) return true;
  // The reference outlives the temporary pointer because the cached member also owns the node.
  const auto& ignored = servicesFacadeConfigNode()->ignoredInitializationFailureTypes;
  if (std::find(ignored.begin(), ignored.end(), type.fullName()) != ignored.end()) return true;
  Log::ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", type.fullName());
  return false;
}

void CoreInitializer::EndInitialization(bool succeeded) {
  Log::InfoFormat("'{0}' initialization finished with {1}.", facade_->fullName, succeeded ? "success" : "failure");
  isInitialized_ = succeeded;
  isInitializing_ = false;
  currentIndex_ = 0;
  // Called last, with the flags already final, so the callback can query the state or begin a new
  // start or stop.
  if (auto callback = std::exchange(initializationCallback_, nullptr)) callback(succeeded);
}

// ---- stop -----------------------------------------------------------------------------------

void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
  if (!isInitialized_) {
    Log::Warning(NotInitializedWarning);
    // Unlike a refused start, a refused stop still calls back, so a caller waiting for the end is
    // not left hanging.
    if (callback) callback();
    return;
  }
  if (isDeinitializing_) {
    Log::Warning(DeinitializingWarning);
    if (callback) callback();
    return;
  }
  isDeinitializing_ = true;
  deinitializationCallback_ = std::move(callback);
  clearServiceInstances_ = clearServiceInstances;
  Log::InfoFormat("Deinitializing Core class of type '{0}'", facade_->fullName);
  // Counts the services still running, and the next to stop is at index minus one: with three
  // services the order is 2, 1, 0.
  currentIndex_ = initializers().size();
  DeinitializeNext();
}

void CoreInitializer::DeinitializeNext() {
  const auto list = initializers();
  std::weak_ptr<CoreInitializer> weak = weak_from_this();
  while (isDeinitializing_ && currentIndex_ > 0) {
    CoreServiceInitializer& initializer = *list[currentIndex_ - 1];
    const std::uint64_t step = ++step_;
    insideServiceCall_ = true;
    immediateDeinitialized_ = false;
    Log::InfoFormat("Deinitialize service of type '{0}'", initializer.ServiceType()->name());
    try {
      initializer.Deinitialize([weak, step] {
        if (auto self = weak.lock()) self->OnServiceDeinitialized(step);
      });
    } catch (...) {
      ++step_;
      // A service that throws counts as stopped, so the others before it in the list still get
      // their turn.
      immediateDeinitialized_ = true;
      Log::ErrorFormat("Exception while deinitializing service of type '{0}':\n{1}", initializer.ToString(),
                       std::current_exception());
    }
    insideServiceCall_ = false;
    if (!immediateDeinitialized_) return;  // the service reports later
    --currentIndex_;
  }
  if (!isDeinitializing_) return;

  // The handler goes last, when no service is running any more; without one the stop ends right
  // here.
  const auto handler = remoteConfigHandler_;
  if (!handler) {
    EndDeinitialization();
    return;
  }
  const std::uint64_t step = ++step_;
  auto called = std::make_shared<std::atomic<bool>>(false);
  handler->Deinitialize([weak, step, called] {
    if (called->exchange(true)) {
      Log::Warning(RepeatedHandlerCallbackWarning);
      return;
    }
    // The handler may answer from any thread, while the rest of the stop belongs on the main
    // thread. The step is compared only there, just before it is used.
    ContinueOnMainThread([weak, step] {
      if (auto self = weak.lock()) self->OnHandlerDeinitialized(step);
    });
  });
}

// Counterpart of OnServiceResult for the stop: an answer during the call is only noted for the
// loop, a later one moves the index down and resumes it.
void CoreInitializer::OnServiceDeinitialized(std::uint64_t step) {
  if (step != step_ || !isDeinitializing_) return;
  if (insideServiceCall_) {
    immediateDeinitialized_ = true;
    return;
  }
  ++step_;
  if (currentIndex_ > 0) --currentIndex_;
  DeinitializeNext();
}

void CoreInitializer::OnHandlerDeinitialized(std::uint64_t step) {
  if (step != step_ || !isDeinitializing_) return;
  EndDeinitialization();
}

void CoreInitializer::EndDeinitialization() {
  std::vector<InitializerPtr> list;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock, so FindService finds nothing from here on, while the
    // initializers are cleared and released after the lock is given up.
    list.swap(initializers_);
    config_.reset();
  }
  if (clearServiceInstances_) {
    for (const InitializerPtr& initializer : list) initializer->ClearServiceInstance();
  }
  if (facade_->setConfig) facade_->setConfig(nullptr);
  // Dropped together with the configuration, so that the next start reads its settings afresh
  // instead of using the old node.
  servicesFacadeConfigNode_.reset();
  remoteConfigHandler_.reset();
  currentIndex_ = 0;
  isInitialized_ = false;
  isDeinitializing_ = false;
  // Everything is reset by now, so the callback may start the core again at once.
  if (auto callback = std::exchange(deinitializationCallback_, nullptr)) callback();
}

// ---- services -------------------------------------------------------------------------------

std::pair<std::shared_ptr<void>, const TypeInfo*> CoreInitializer::FindService(const TypeInfo& type) const {
  std::lock_guard lock(mutex_);
  for (const InitializerPtr& initializer : initializers_) {
    const TypeInfo* serviceType = initializer->ServiceType();
    if (!serviceType || !type.IsAssignableFrom(*serviceType)) continue;
    // The first matching service decides: if it has no instance the result is empty, and later
    // matches are not tried.
    if (!initializer->ServiceInstance()) return {};
    // The class is returned along with the object because the pointer is untyped; Core::GetService
    // needs both for its cast to the requested type.
    return {initializer->ServiceInstance(), serviceType};
  }
  return {};
}

std::size_t CoreInitializer::serviceCount() const {
  std::lock_guard lock(mutex_);
  return initializers_.size();
}

}  // namespace Tessarin
