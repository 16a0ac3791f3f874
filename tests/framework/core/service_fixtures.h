#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/async_core_service.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/core_service.h"
#include "framework/core/core_service_types.h"
#include "framework/core/remote_config_handler.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

// Services that the host tests register under names of their choosing. Each records what
// happens to it in the journal, under its registered name, and behaves as its script says.
namespace service_fixtures {

enum class Outcome {
  Succeed,
  Fail,            // an asynchronous service reports false
  Throw,           // the service's own start throws
  Later,           // an asynchronous service reports when the test calls Complete
  OnOtherThread,   // an asynchronous service reports success from a thread of its own
};

struct Entry {
  std::string what;  // "init:<name>" or "deinit:<name>"
  std::thread::id thread;
};

// What the fixture services do and what happened to them; reset by each test.
class Journal {
 public:
  static Journal& Get() {
    static Journal journal;
    return journal;
  }

  void Reset() {
    JoinThreads();
    std::lock_guard lock(mutex_);
    entries_.clear();
    outcomes_.clear();
    deinitializeLater_.clear();
    kept_.clear();
  }
  void Record(const std::string& what) {
    std::lock_guard lock(mutex_);
    entries_.push_back({what, std::this_thread::get_id()});
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Entry& entry : entries_) out.push_back(entry.what);
    return out;
  }
  std::vector<Entry> detailed() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

  void Script(const std::string& name, Outcome outcome) {
    std::lock_guard lock(mutex_);
    outcomes_[name] = outcome;
  }
  Outcome OutcomeOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = outcomes_.find(name);
    return found == outcomes_.end() ? Outcome::Succeed : found->second;
  }
  void ScriptDeinitializeLater(const std::string& name) {
    std::lock_guard lock(mutex_);
    deinitializeLater_[name] = true;
  }
  bool DeinitializesLater(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return deinitializeLater_.count(name) > 0;
  }

  // Keeps a report for the test to make; Complete makes the oldest kept one of `name`.
  void Keep(const std::string& name, std::function<void()> report) {
    std::lock_guard lock(mutex_);
    kept_.emplace(name, std::move(report));
  }
  bool Complete(const std::string& name) {
    std::function<void()> report;
    {
      std::lock_guard lock(mutex_);
      const auto found = kept_.find(name);
      if (found == kept_.end()) return false;
      report = std::move(found->second);
      kept_.erase(found);
    }
    report();
    return true;
  }
  void AddThread(std::thread thread) {
    std::lock_guard lock(mutex_);
    threads_.push_back(std::move(thread));
  }
  // Waits for the services' own threads.
  void JoinThreads() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    for (auto& thread : threads) thread.join();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::map<std::string, Outcome> outcomes_;
  std::map<std::string, bool> deinitializeLater_;
  std::multimap<std::string, std::function<void()>> kept_;
  std::vector<std::thread> threads_;
};

template <int N>
class IFixture : public virtual Tessarin::ICoreService {};

template <int N>
class SyncService : public Tessarin::CoreService, public virtual IFixture<N> {
 protected:
  void InitializeService() override {
    const std::string name = Tessarin::Utility::ReflectionUtility::GetTypeFullName(typeid(*this));
    Journal::Get().Record("init:" + name);
    if (Journal::Get().OutcomeOf(name) == Outcome::Throw) throw std::runtime_error("start of " + name + " failed");
  }
  void DeinitializeService() override {
    Journal::Get().Record("deinit:" + Tessarin::Utility::ReflectionUtility::GetTypeFullName(typeid(*this)));
  }
};

template <int N>
class AsyncService : public Tessarin::AsyncCoreService, public virtual IFixture<N> {
 protected:
  void InitializeService(InitializeCallback done) override {
    const std::string name = Tessarin::Utility::ReflectionUtility::GetTypeFullName(typeid(*this));
    Journal& journal = Journal::Get();
    journal.Record("init:" + name);
    switch (journal.OutcomeOf(name)) {
      case Outcome::Succeed: done(true); break;
      case Outcome::Fail: done(false); break;
      case Outcome::Throw: throw std::runtime_error("start of " + name + " failed");
      case Outcome::Later: journal.Keep(name, [done] { done(true); }); break;
      case Outcome::OnOtherThread: journal.AddThread(std::thread([done] { done(true); })); break;
    }
  }
  void DeinitializeService(DeinitializeCallback done) override {
    const std::string name = Tessarin::Utility::ReflectionUtility::GetTypeFullName(typeid(*this));
    Journal::Get().Record("deinit:" + name);
    if (Journal::Get().DeinitializesLater(name)) {
      Journal::Get().Keep(name, done);
    } else {
      done();
    }
  }
};

// A remote-configuration handler whose calls the test sees and answers.
class RecordingHandler : public Tessarin::Initialization::IRemoteConfigHandler {
 public:
  static inline bool awaitable = true;
  bool IsAwaitable() const override { return awaitable; }
  void Initialize(std::function<void()> configDownloaded) override {
    Journal::Get().Record(configDownloaded ? "handler:init-waited" : "handler:init");
    if (configDownloaded) Journal::Get().Keep("handler", std::move(configDownloaded));
  }
  void Deinitialize(std::function<void()> done) override {
    Journal::Get().Record("handler:deinit");
    done();
  }
};

// A Core test on a registry of the service contract and the test's own services, with a
// configuration of the test's choosing and a main thread.
class CoreTest : public framework_testing::FrameworkTest {
 public:
  CoreTest() {
    std::filesystem::create_directories(content.path() / "Core");
    engine::Application::SetContentPath(content.path());
    previousRegistry_ = Tessarin::Utility::ReflectionUtility::registry();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    NextRun();
  }
  ~CoreTest() override {
    journal.Reset();
    Core::Reset();
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ReflectionUtility::UseRegistry(previousRegistry_);
  }

  // A fresh start, as of a new process: a registry of the service contract and a recording
  // remote-configuration handler ("Fixture.RecordingHandler"), no loaded configuration, an
  // empty journal and console.
  void NextRun() {
    registry = std::make_shared<Tessarin::TypeRegistry>();
    Tessarin::RegisterServiceContractTypes(*registry);
    registry->Register<RecordingHandler>("Fixture.RecordingHandler").Bases<Tessarin::Initialization::IRemoteConfigHandler>();
    Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Core::Reset();
    journal.Reset();
    log.Clear();
    RecordingHandler::awaitable = true;
  }

  // Ships `json` as the configuration of a build whose hash matches it.
  void Ship(const std::string& json) {
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << json;
    Tessarin::Config::ConfigTools::OverrideConfigHash(Tessarin::Utility::CryptographyUtility::MD5(json));
  }
  // A configuration that does not start the core by itself, with members added to
  // "servicesFacade" and further top-level members (each JSON members without braces).
  void ShipManualStart(const std::string& servicesFacade = "", const std::string& more = "") {
    Ship(R"({"servicesFacade": {"initializeCoreAutomatically": false, "remoteConfigHandlerTypeName": ""
         )" + (servicesFacade.empty() ? "" : ", " + servicesFacade) + "}" + (more.empty() ? "" : ", " + more) + "}");
  }

  template <class T>
  Tessarin::TypeBuilder<T> Register(const std::string& name) {
    return registry->Register<T>(name);
  }

  // Starts the core; the outcome it called back with (nullopt: none yet).
  std::shared_ptr<std::optional<bool>> Start() {
    auto outcome = std::make_shared<std::optional<bool>>();
    Core::Initialize([outcome](bool succeeded) { *outcome = succeeded; });
    return outcome;
  }

  // The journal's start entries ("init:<name>") in order, without the prefix.
  std::vector<std::string> Started() const { return WithPrefix("init:"); }
  std::vector<std::string> Stopped() const { return WithPrefix("deinit:"); }

  std::shared_ptr<Tessarin::TypeRegistry> registry;
  testing_support::TempDir content;
  Journal& journal = Journal::Get();

 private:
  std::vector<std::string> WithPrefix(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& entry : journal.entries()) {
      if (entry.starts_with(prefix)) names.push_back(entry.substr(prefix.size()));
    }
    return names;
  }

  std::shared_ptr<Tessarin::TypeRegistry> previousRegistry_;
};

}  // namespace service_fixtures
