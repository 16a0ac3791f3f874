#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/core_facade.h"
#include "framework/core/core_service_initializer.h"

namespace Tessarin {

namespace Config {
class ServicesFacadeConfigNode;
}

// The engine behind a static service facade: it runs the remote-configuration handler,
// discovers the services in its registry, orders them by their dependencies, creates them,
// starts them one at a time and stops them in reverse order. All of it runs on the main
// thread: results that services report from other threads are handed to the main thread.
// GetService may be called from any thread.
class CoreInitializer : public std::enable_shared_from_this<CoreInitializer> {
 public:
  static constexpr const char* AlreadyInitializedWarning =
      "Core is already initialized. Cannot initialize it again until it's deinitialized.";
  static constexpr const char* InitializingWarning =
      "Core is in process of initialization. Cannot Initialize it again until current initialization process fails "
      "or until it's deinitialized.";
  static constexpr const char* NotInitializedWarning = "Cannot start deinitialization process until Core is initialized.";
  static constexpr const char* DeinitializingWarning =
      "Core is being deinitialized. Cannot start another deinitialization process until current one is finished.";
  static constexpr const char* ConfigHashMismatchEvent = "core_config_hash_mismatch";
  static constexpr const char* UnknownHandlerWarning =
      "The remote configuration handler type '{0}' is not a known IRemoteConfigHandler; the core starts without one.";
  static constexpr const char* RepeatedHandlerCallbackWarning =
      "The remote configuration handler called back more than once; only the first call counts.";

  // `facade` describes the static facade (null: ArgumentNullException "coreClassType");
  // `registry` is where services are discovered and created.
  CoreInitializer(std::shared_ptr<const CoreFacade> facade, std::shared_ptr<const TypeRegistry> registry);
  ~CoreInitializer();
  CoreInitializer(const CoreInitializer&) = delete;
  CoreInitializer& operator=(const CoreInitializer&) = delete;

  bool IsInitialized() const { return isInitialized_; }
  bool IsInitializing() const { return isInitializing_; }
  bool IsDeinitializing() const { return isDeinitializing_; }
  const TypeRegistry& registry() const { return *registry_; }

  std::shared_ptr<Config::Config> config() const;
  // Loads the local configuration when the host has none and writes it to the facade. A
  // facade without a Config property is an ArgumentException; a configuration that cannot be
  // read throws as ConfigTools::LoadConfig does.
  std::shared_ptr<Config::Config> LoadConfig();
  // The "servicesFacade" node of the configuration (cached).
  std::shared_ptr<Config::ServicesFacadeConfigNode> servicesFacadeConfigNode();

  // Starts the core; `callback` gets the outcome once the last service has started or one has
  // failed the start. An error thrown by the start (a dependency cycle throws
  // CoreInitializationException) is passed on after `callback` got false; the host is then idle
  // again.
  void Initialize(std::function<void(bool)> callback);
  // Stops every service, the last started first, then the remote-configuration handler;
  // `clearServiceInstances` also drops the instances.
  void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

  // The service of the first initializer, in start order, whose class is a `type`: the whole
  // object and its class; empty when none matches or the match has no instance.
  std::pair<std::shared_ptr<void>, const TypeInfo*> FindService(const TypeInfo& type) const;
  // How many services the last start discovered; all of them run while IsInitialized().
  std::size_t serviceCount() const;

 private:
  using InitializerPtr = std::shared_ptr<CoreServiceInitializer>;

  // Runs `step`; an exception escaping it ends the start as failed (its callback runs) and
  // leaves the host idle before it propagates.
  void Guarded(const std::function<void()>& step);
  // Both start paths (at once, or once the remote configuration arrived) go through here.
  void StartServicesAndCheckConfigHash();
  void StartServices();
  void SendConfigHashMismatch();
  std::vector<InitializerPtr> Discover();
  // The dependencies of every initializer; false (after logging) when a required service
  // is missing or redundant for some initializer.
  bool CollectDependencies(const std::vector<InitializerPtr>& initializers,
                           std::unordered_map<CoreServiceInitializer*, std::vector<InitializerPtr>>& dependencies) const;
  void InitializeNext();
  void OnServiceResult(std::uint64_t step, bool succeeded);
  // Whether the walk goes on after this result.
  bool AcceptResult(CoreServiceInitializer& initializer, bool succeeded);
  void EndInitialization(bool succeeded);
  void DeinitializeNext();
  void OnServiceDeinitialized(std::uint64_t step);
  void OnHandlerDeinitialized(std::uint64_t step);
  void EndDeinitialization();
  std::vector<InitializerPtr> initializers() const;

  std::shared_ptr<const CoreFacade> facade_;
  std::shared_ptr<const TypeRegistry> registry_;

  std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler_;
  std::function<void(bool)> initializationCallback_;
  std::function<void()> deinitializationCallback_;
  bool clearServiceInstances_ = false;
  std::shared_ptr<Config::ServicesFacadeConfigNode> servicesFacadeConfigNode_;

  // The walk: the service at `currentIndex_`, and the step the awaited result belongs to, so
  // that a late report of an abandoned walk changes nothing.
  std::size_t currentIndex_ = 0;
  std::uint64_t step_ = 0;
  bool insideServiceCall_ = false;
  std::optional<bool> immediateResult_;
  bool immediateDeinitialized_ = false;

  std::atomic<bool> isInitialized_{false};
  std::atomic<bool> isInitializing_{false};
  std::atomic<bool> isDeinitializing_{false};

  mutable std::mutex mutex_;
  std::vector<InitializerPtr> initializers_;   // guarded by mutex_, in start order
  std::shared_ptr<Config::Config> config_;     // guarded by mutex_
};

}  // namespace Tessarin
