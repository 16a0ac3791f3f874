/*
 * Drives one synchronous and one asynchronous service directly through ICoreServiceBase and checks
 * the initialized flag, the logged warnings and the events raised. The fixture registers both
 * types by name, and those names tie the parts together: the journal is scripted by them, and the
 * start lists and warning texts repeat them. Where a test needs a special outcome it scripts it
 * before Initialize, and an EventLog has to subscribe before the call whose events it should see.
 */
#include <gtest/gtest.h>

#include "tests/framework/core/service_fixtures.h"

namespace {

using namespace Tessarin;
using service_fixtures::Outcome;

// The service contract on its own, outside the host.
class CoreServiceTest : public service_fixtures::CoreTest {
 protected:
  CoreServiceTest() {
    Register<service_fixtures::IFixture<1>>("Fixture.I1").Bases<ICoreService>().Interface();
    Register<service_fixtures::SyncService<1>>("Fixture.Sync").Bases<CoreService, service_fixtures::IFixture<1>>();
    Register<service_fixtures::IFixture<2>>("Fixture.I2").Bases<ICoreService>().Interface();
    // The number pairs a class with its interface, so SyncService<1> goes with IFixture<1> and
    // AsyncService<2> with IFixture<2>.
    Register<service_fixtures::AsyncService<2>>("Fixture.Async").Bases<AsyncCoreService, service_fixtures::IFixture<2>>();
  }

  // Counts of the asynchronous service's events, in the order they came.
  struct EventLog {
    std::vector<std::string> raised;
    // Declared after raised and so destroyed before it: the subscriptions go first, then the
    // vector their handlers append to.
    std::vector<engine::Subscription> subscriptions;
    explicit EventLog(IAsyncCoreService& service) {
      auto add = [this](engine::Event<>& event, const char* name) {
        // The handler holds this, so an EventLog must stay where it was built; handlers of a copy
        // would still write to the first object.
        subscriptions.push_back(event.Subscribe([this, name] { raised.push_back(name); }));
      };
      add(service.WillInitialize(), "WillInitialize");
      add(service.InitializationSucceeded(), "InitializationSucceeded");
      add(service.InitializationFailed(), "InitializationFailed");
      add(service.WillDeinitialize(), "WillDeinitialize");
      add(service.Deinitialized(), "Deinitialized");
    }
  };

  // Members are constructed before the constructor's body runs, so nothing in the construction of
  // these two can rely on the registrations above.
  service_fixtures::SyncService<1> sync;
  service_fixtures::AsyncService<2> async;
};

TEST_F(CoreServiceTest, ASecondInitializeOnlyWarns) {
  ICoreServiceBase& syncContract = sync;
  ICoreServiceBase& asyncContract = async;
  for (ICoreServiceBase* service : {&syncContract, &asyncContract}) {
    service->Initialize();
    service->Initialize();
    EXPECT_TRUE(service->IsInitialized());
  }
  // Four calls give two entries: the second Initialize ends at the warning and does not reach the
  // service's own start.
  EXPECT_EQ(Started(), (std::vector<std::string>{"Fixture.Sync", "Fixture.Async"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot initialize service of type 'Fixture.Sync'. It's already initialized."), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot initialize service of type 'Fixture.Async'. It's already initialized."), 1);
}

TEST_F(CoreServiceTest, DeinitializingAServiceThatIsNotInitializedWarns) {
  EventLog events(async);
  static_cast<ICoreServiceBase&>(sync).Deinitialize();
  static_cast<ICoreServiceBase&>(async).Deinitialize();
  EXPECT_TRUE(Stopped().empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot deinitialize service of type 'Fixture.Sync'. It is not initialized."), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot deinitialize service of type 'Fixture.Async'. It is not initialized."), 1);
  // Whoever waits for the asynchronous stop still hears of it.
  EXPECT_EQ(events.raised, (std::vector<std::string>{"Deinitialized"}));
}

TEST_F(CoreServiceTest, AsyncOutcomesAndTheirEvents) {
  struct Case {
    Outcome outcome;
    bool initialized;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {Outcome::Succeed, true, {"WillInitialize", "InitializationSucceeded"}},
      {Outcome::Fail, false, {"WillInitialize", "InitializationFailed"}},
  };
  for (const Case& c : cases) {
    // A new service for each case, because one that is already initialized would only warn.
    service_fixtures::AsyncService<2> service;
    journal.Script("Fixture.Async", c.outcome);
    EventLog events(service);
    static_cast<ICoreServiceBase&>(service).Initialize();
    EXPECT_EQ(service.IsInitialized(), c.initialized);
    EXPECT_EQ(events.raised, c.events);
  }
}

TEST_F(CoreServiceTest, AnAsyncServiceIsInitializedOnlyOnceItReports) {
  // Later makes the service hold back its report until journal.Complete is called with its name.
  journal.Script("Fixture.Async", Outcome::Later);
  EventLog events(async);
  static_cast<ICoreServiceBase&>(async).Initialize();
  EXPECT_FALSE(async.IsInitialized());
  EXPECT_EQ(events.raised, (std::vector<std::string>{"WillInitialize"}));
  // An assertion, since the checks below mean nothing unless a report was really pending.
  ASSERT_TRUE(journal.Complete("Fixture.Async"));
  EXPECT_TRUE(async.IsInitialized());
  EXPECT_EQ(events.raised, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded"}));
}

TEST_F(CoreServiceTest, ARepeatedCompletionIsIgnoredWithAWarning) {
  // The service keeps its callback and calls it twice: true, then false.
  struct Twice : AsyncCoreService {
    void InitializeService(InitializeCallback done) override {
      done(true);
      // The contradicting second report must not undo the first, so the service still counts as
      // initialized below.
      done(false);
    }
    void DeinitializeService(DeinitializeCallback done) override {
      done();
      done();
    }
  } twice;
  EventLog events(twice);
  static_cast<ICoreServiceBase&>(twice).Initialize();
  EXPECT_TRUE(twice.IsInitialized());
  static_cast<ICoreServiceBase&>(twice).Deinitialize();
  EXPECT_FALSE(twice.IsInitialized());
  EXPECT_EQ(events.raised, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded", "WillDeinitialize",
                                                      "Deinitialized"}));
  // One warning comes from the second start report and one from the second stop report.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "more than once. Only the first report counts."), 2);
}

TEST_F(CoreServiceTest, AThrowingStartLeavesTheServiceNotInitialized) {
  journal.Script("Fixture.Sync", Outcome::Throw);
  // The exception passes through Initialize to the caller, and the flag stays false.
  EXPECT_THROW(static_cast<ICoreServiceBase&>(sync).Initialize(), std::runtime_error);
  EXPECT_FALSE(sync.IsInitialized());
}

}  // namespace
