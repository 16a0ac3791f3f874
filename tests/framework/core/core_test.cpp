/*
 * Takes the core through its whole life with made-up services: set-up from registered types and a
 * shipped configuration, ordered start, look-up and ordered stop. Types must be registered and the
 * configuration shipped before the core is first used, because that first use sets it up; a table
 * test calls NextRun() before each row to begin afresh. The services write to a shared journal,
 * from which Started() and Stopped() read the order, and which can also make a service fail, throw
 * or report later. The tests check the journal together with Core's events, its log and the
 * start's callback.
 */
#include <gtest/gtest.h>

#include "framework/core/core_initialization_exception.h"
#include "framework/core/core_scene.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/core/service_type_names.h"
#include "framework/utility/extension_methods.h"
#include "framework/utility/performance.h"
#include "tests/framework/core/service_fixtures.h"

namespace {

using namespace Tessarin;
using service_fixtures::AsyncService;
using service_fixtures::IFixture;
using service_fixtures::Outcome;
using service_fixtures::SyncService;
using Names = std::vector<std::string>;

// An obsolete alias of IFixture<2>.
class IFixture2Module : public virtual IFixture<2> {};

// Counts of Core's events.
struct CoreEvents {
  std::vector<std::string> raised;
  std::vector<engine::Subscription> subscriptions;
  // Only events raised after construction are listed, so it is built just before the call under
  // test. The handlers capture `this`: the object must stay where it was built and must not be
  // copied.
  CoreEvents() {
    auto add = [this](engine::Event<>& event, const char* name) {
      subscriptions.push_back(event.Subscribe([this, name] { raised.push_back(name); }));
    };
    add(Core::WillInitialize(), "WillInitialize");
    add(Core::InitializationSucceeded(), "InitializationSucceeded");
    add(Core::InitializationFailed(), "InitializationFailed");
    add(Core::WillDeinitialize(), "WillDeinitialize");
    add(Core::Deinitialized(), "Deinitialized");
  }
};

// A plugins service whose tracking events go to the journal as "track:<event>".
class RecordingPlugins : public SyncService<9>, public virtual Plugins::IPluginsService {
 public:
  // Written to the services' own journal, so a test can check the place of an event among the
  // service starts.
  void SendTrackingEvent(const std::string& eventName) override {
    service_fixtures::Journal::Get().Record("track:" + eventName);
  }
};

class CoreHostTest : public service_fixtures::CoreTest {
 public:
  // Call it before Sync<N>() or Async<N>(), which link a service to this interface only if it is
  // already registered.
  template <int N>
  void Interface(const std::string& name) {
    Register<IFixture<N>>(name).template Bases<ICoreService>().Interface().ServiceIdentifyingType();
  }
  // The number makes each service a type of its own, so one test can register several. The builder
  // is returned for the caller to add dependencies.
  template <int N>
  TypeBuilder<SyncService<N>> Sync(const std::string& name) {
    auto builder = Register<SyncService<N>>(name);
    builder.template Bases<CoreService>();
    // Looked up at this moment: an interface registered later would not become a base of the
    // service, and nothing could find the service through it.
    if (registry->Find<IFixture<N>>()) builder.template Bases<IFixture<N>>();
    return builder;
  }
  template <int N>
  TypeBuilder<AsyncService<N>> Async(const std::string& name) {
    auto builder = Register<AsyncService<N>>(name);
    builder.template Bases<AsyncCoreService>();
    if (registry->Find<IFixture<N>>()) builder.template Bases<IFixture<N>>();
    return builder;
  }
  // A keyed slot interface IFixture<N> under "servicesFacade/servicesConfig/<key>".
  template <int N>
  void Slot(const std::string& name, const std::string& key, const std::string& defaultType) {
    Register<IFixture<N>>(name).template Bases<ICoreService>().Interface().ServiceTypeKey(
        "servicesFacade/servicesConfig/" + key, defaultType);
  }
};

TEST_F(CoreHostTest, DependencyRules) {
  struct Case {
    const char* name;
    std::function<void(CoreHostTest&)> registerServices;
    std::string servicesFacade;
    bool succeeds;
    std::vector<std::string> errors;
    Names started;
  };
  // In the rows that fail, `started` is empty: the requirements are checked before the first
  // service starts. `errors` holds fragments, each of which must be logged exactly once.
  const Case cases[] = {
      {"missing required",
       [](CoreHostTest& t) {
         t.Interface<2>("Fixture.I2");
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.I2"});
       },
       "",
       false,
       {"Cannot Initialize Core. Services required by 'Fixture.A' are not set up correctly.\n"
        "Missing required services: 'Fixture.I2'\n"
        "Check Service Facade Config Node, install missing services or remove redundant implementations of services."},
       {}},
      {"required and also listed after",
       [](CoreHostTest& t) {
         t.Interface<2>("Fixture.I2");
         t.Sync<2>("Fixture.B");
         // Naming the interface in both lists makes its one implementation turn up twice, which
         // counts as redundant: "Fixture.B, Fixture.B". A dependency belongs in one of the lists
         // only.
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.I2"}).InitializeAfterServices({"Fixture.I2"});
       },
       "",
       false,
       {"Redundant implementations found of required service types:\n'Fixture.I2': Fixture.B, Fixture.B"},
       {}},
      {"two implementations of one required interface",
       [](CoreHostTest& t) {
         t.Interface<2>("Fixture.I2");
         t.Sync<2>("Fixture.B");
         t.Async<2>("Fixture.C");
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.I2"});
       },
       "",
       false,
       {"'Fixture.I2': Fixture.B, Fixture.C"},
       {}},
      {"a keyed slot whose configured name is unknown",
       [](CoreHostTest& t) {
         t.Slot<4>("Fixture.ISlot", "slotType", "Fixture.SlotDefault");
         // The default is registered but does not step in: an unknown configured name leaves the
         // slot unfilled, whereas an empty name selects the default.
         t.Sync<4>("Fixture.SlotDefault");
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.ISlot"});
       },
       R"("servicesConfig": {"slotType": "Fixture.Nope"})",
       false,
       {"The reflected type Fixture.Nope was not found in Assembly. This might have happened because of namespace "
        "change. Please verify your 'Services Facade Config'",
        "Missing required services: 'Fixture.ISlot'"},
       {}},
      {"a required name that names no type",
       [](CoreHostTest& t) { t.Sync<1>("Fixture.A").RequiredServices({"Fixture.Gone"}); },
       "",
       false,
       {"Missing required services: 'Fixture.Gone'"},
       {}},
      {"an obsolete alias matches the service it stands for",
       [](CoreHostTest& t) {
         t.Interface<2>("Fixture.I2");
         // Fixture.B implements IFixture<2>, not this alias derived from it. Because the alias is
         // marked obsolete, a requirement for it is met by a service of the interface it derives
         // from.
         t.Register<IFixture2Module>("Fixture.I2Module").Bases<IFixture<2>>().Interface().Obsolete();
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.I2Module"});
         t.Sync<2>("Fixture.B");
       },
       "",
       true,
       {},
       {"Fixture.B", "Fixture.A"}},
      {"a required class",
       [](CoreHostTest& t) {
         t.Sync<1>("Fixture.A").RequiredServices({"Fixture.B"});
         // Registered last but started first: the requirement decides, not the order of
         // registration.
         t.Sync<2>("Fixture.B");
       },
       "",
       true,
       {},
       {"Fixture.B", "Fixture.A"}},
      {"the former list is read only without the current one",
       [](CoreHostTest& t) {
         // An empty current list still counts as given, so the former list with its missing name
         // is not read. Fixture.B has only the former list, so there it does count and puts A
         // first.
         t.Sync<1>("Fixture.A").RequiredServices({}).RequiredModules({"Fixture.Gone"});
         t.Sync<2>("Fixture.B").RequiredModules({"Fixture.A"});
       },
       "",
       true,
       {},
       {"Fixture.A", "Fixture.B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    c.registerServices(*this);
    ShipManualStart(c.servicesFacade);
    CoreEvents events;

    // The result points to an optional that the start's callback fills: it is empty until the
    // start has ended, then true or false.
    const auto outcome = Start();

    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(**outcome, c.succeeds);
    EXPECT_EQ(Core::IsInitialized(), c.succeeds);
    EXPECT_FALSE(Core::IsInitializing());
    // A start announces itself once and ends with exactly one of the two results.
    EXPECT_EQ(events.raised,
              (Names{"WillInitialize", c.succeeds ? "InitializationSucceeded" : "InitializationFailed"}));
    for (const std::string& error : c.errors) EXPECT_EQ(log.Count(engine::LogType::Error, error), 1) << error;
    EXPECT_EQ(Started(), c.started);
  }
}

TEST_F(CoreHostTest, ServicesStartInDependencyOrderKeyedSlotsFirst) {
  // C, B and A are registered against their order of start, so the order expected below can only
  // come from their dependencies.
  Sync<3>("Fixture.C").InitializeAfterServices({"Fixture.B"});
  Async<2>("Fixture.B").RequiredServices({"Fixture.A"});
  Sync<1>("Fixture.A");
  Slot<4>("Fixture.ISlot", "slotType", "Fixture.Keyed");
  Sync<4>("Fixture.Keyed");
  // Started after a service that does not exist: nothing to wait for.
  Sync<5>("Fixture.D").InitializeAfterServices({"Fixture.Gone"});
  ShipManualStart();

  const auto outcome = Start();

  EXPECT_EQ(*outcome, std::optional<bool>(true));
  // The keyed slot goes first although it was registered after A, B and C. C waits for B and B for
  // A, which gives A, B, C. D names only a service that does not exist, and so it still starts.
  EXPECT_EQ(Started(), (Names{"Fixture.Keyed", "Fixture.A", "Fixture.B", "Fixture.C", "Fixture.D"}));
  EXPECT_EQ(Core::ServiceCount(), 5u);
  for (const char* name : {"Fixture.Keyed", "Fixture.A", "Fixture.B", "Fixture.C", "Fixture.D"}) {
    // Skips the 8 characters of "Fixture.", since the log uses the short name: A for Fixture.A.
    EXPECT_TRUE(log.Contains(std::string("Initialize service of type '") + (name + 8) + "'")) << name;
  }
  EXPECT_TRUE(log.Contains("Will initialize service asynchronously: B"));
  EXPECT_TRUE(log.Contains("Will initialize service synchronously: A"));
  EXPECT_TRUE(log.Contains("'Core' initialization finished with success."));
}

TEST_F(CoreHostTest, AKeyedSlotStartsTheConfiguredImplementationElseItsDefault) {
  struct Case {
    std::string configured;
    Names started;
  };
  // An empty setting falls back to the slot's default, and a former name leads to the type that
  // declares it.
  const Case cases[] = {
      {"", {"Fixture.Default"}},
      {"Fixture.Chosen", {"Fixture.Chosen"}},
      {"Fixture.FormerName", {"Fixture.Chosen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    NextRun();
    Slot<1>("Fixture.ISlot", "slotType", "Fixture.Default");
    Sync<1>("Fixture.Default");
    // Both classes implement the slot's interface, but only the one picked is started; the other
    // must not show up in the journal.
    Async<1>("Fixture.Chosen").FormerlyKnownAs("Fixture.FormerName");
    ShipManualStart(R"("servicesConfig": {"slotType": ")" + c.configured + R"("})");

    EXPECT_EQ(*Start(), std::optional<bool>(true));
    EXPECT_EQ(Started(), c.started);
  }
}

TEST_F(CoreHostTest, AFailedServiceFailsTheStartOnlyWhenFatalAndNotIgnored) {
  struct Case {
    const char* name;
    std::optional<bool> fatalOnInterface;
    std::optional<bool> fatalOnClass;
    bool ignored;
    Outcome outcome;
    bool succeeds;
  };
  // The interface's setting counts if there is one, otherwise the class's; with neither, a failure
  // is not fatal. In row four the interface says false and the class true, so the start succeeds.
  // The ignore list overrules a fatal setting, while a thrown exception ends the start even though
  // no setting asks for it.
  const Case cases[] = {
      {"not fatal", {}, {}, false, Outcome::Fail, true},
      {"fatal by its interface", true, {}, false, Outcome::Fail, false},
      {"fatal by its class", {}, true, false, Outcome::Fail, false},
      {"the interface decides before the class", false, true, false, Outcome::Fail, true},
      {"fatal but ignored", true, {}, true, Outcome::Fail, true},
      {"an exception always ends the start", {}, {}, false, Outcome::Throw, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    auto identifying = Register<IFixture<2>>("Fixture.I2").Bases<ICoreService>().Interface().ServiceIdentifyingType();
    if (c.fatalOnInterface) identifying.ServiceInitializationConfiguration(*c.fatalOnInterface);
    auto failing = Async<2>("Fixture.B");
    if (c.fatalOnClass) failing.ServiceInitializationConfiguration(*c.fatalOnClass);
    // A comes after B, so whether A starts tells if B's failure ended the run.
    Sync<1>("Fixture.A").InitializeAfterServices({"Fixture.I2"});
    journal.Script("Fixture.B", c.outcome);
    ShipManualStart(c.ignored ? R"("ignoredInitializationFailureTypes": ["Fixture.B"])" : "");

    EXPECT_EQ(*Start(), std::optional<bool>(c.succeeds));
    EXPECT_EQ(Started(), (c.succeeds ? Names{"Fixture.B", "Fixture.A"} : Names{"Fixture.B"}));
    // An exception fails the start too, but is logged with a text of its own, so this message is
    // expected only for a reported failure.
    const bool fatalFailure = !c.succeeds && c.outcome == Outcome::Fail;
    EXPECT_EQ(log.Count(engine::LogType::Error, "Core initialization failed. Service that failed to initialize is 'Fixture.B'"),
              fatalFailure ? 1 : 0);
    if (c.outcome == Outcome::Throw) {
      EXPECT_TRUE(log.Contains("Exception while generating config:\nstart of Fixture.B failed"));
    }
    EXPECT_TRUE(log.Contains(c.succeeds ? "'Core' initialization finished with success."
                                        : "'Core' initialization finished with failure."));
  }
}

TEST_F(CoreHostTest, ACycleThrowsToTheCallerAndLeavesTheCoreReadyToStartAgain) {
  // The cycle runs through both kinds of dependency, "after" one way and "required" the other, as
  // both go into one order.
  Sync<1>("Fixture.A").InitializeAfterServices({"Fixture.B"});
  Sync<2>("Fixture.B").RequiredServices({"Fixture.A"});
  ShipManualStart();

  // The second turn shows that the throw left no start under way: a call during a running start
  // returns without doing anything, and then nothing would be thrown.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      Core::Initialize();
      ADD_FAILURE() << "a cycle must throw";
    } catch (const CoreInitializationException& error) {
      EXPECT_EQ(std::string(error.what()),
                "Core initialization failed. Cyclic dependency between services found. Details can be found in inner "
                "exception:\n'Cyclic dependency found on item 'Fixture.A''");
      // The outer exception carries the original one, so a caller can still tell a cycle from
      // other causes by its type.
      EXPECT_THROW(std::rethrow_exception(error.innerException()), Utility::CyclicDependencyException);
    }
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_FALSE(Core::IsInitialized());
  }
  EXPECT_TRUE(Started().empty());
  EXPECT_FALSE(Core::GetService<SyncService<1>>());
}

TEST_F(CoreHostTest, AStartThatThrowsStillAnnouncesItsFailureAndStopsItsStopwatch) {
  struct Case {
    const char* name;
    std::function<void(CoreHostTest&)> set;
    const char* thrown;
  };
  // Both rows throw out of Core::Initialize(), unlike a missing requirement, which is only logged
  // and reported as a failed start.
  const Case cases[] = {
      {"a dependency cycle",
       [](CoreHostTest& t) {
         t.Sync<1>("Fixture.A").InitializeAfterServices({"Fixture.B"});
         t.Sync<2>("Fixture.B").RequiredServices({"Fixture.A"});
         t.ShipManualStart();
       },
       "Cyclic dependency between services found"},
      {"a slot configured with a class of another interface",
       [](CoreHostTest& t) {
         t.Slot<1>("Fixture.ISlot", "slotType", "Fixture.Default");
         t.Sync<1>("Fixture.Default");
         // Implements IFixture<2>, not the slot's IFixture<1>. The configured name is found but
         // does not fit, and that throws; a name that is not found only logs an error.
         t.Sync<2>("Fixture.Other");
         t.ShipManualStart(R"("servicesConfig": {"slotType": "Fixture.Other"})");
       },
       "'Fixture.Other' is not an implementation of 'Fixture.ISlot'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    c.set(*this);
    CoreEvents events;
    std::optional<bool> outcome;
    try {
      // A failed start of this kind is told twice: the callback and the event come first, then the
      // exception goes on to the caller. `outcome` is declared outside the try block so that it
      // can be checked afterwards.
      Core::Initialize([&](bool succeeded) { outcome = succeeded; });
      ADD_FAILURE() << "the start did not throw";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.thrown), std::string::npos) << error.what();
    }
    EXPECT_EQ(outcome, std::optional<bool>(false)) << "the callback ran";
    EXPECT_EQ(events.raised, (Names{"WillInitialize", "InitializationFailed"}));
    EXPECT_FALSE(Utility::Performance::TryGetExecutionTimeSeconds(Core::StopwatchKey)) << "the start's stopwatch stopped";
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_TRUE(Started().empty());
  }
}

TEST_F(CoreHostTest, ASetUpThatFailsLeavesTheCoreIdle) {
  struct Case {
    const char* name;
    std::string config;
    const char* reason;
  };
  // The second row leaves out initializeCoreAutomatically and the start runs all the same, so
  // automatic is the default.
  const Case cases[] = {
      {"a configuration that does not parse", "{\"servicesFacade\": ", "JSON error"},
      {"a cycle in the automatic start", R"({"servicesFacade": {"remoteConfigHandlerTypeName": ""}})",
       "Cyclic dependency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    // Registered in both rows, but in the first the configuration fails to parse before the cycle
    // can matter.
    Sync<1>("Fixture.A").InitializeAfterServices({"Fixture.B"});
    Sync<2>("Fixture.B").InitializeAfterServices({"Fixture.A"});
    Ship(c.config);

    // This look-up is the first use of the core and so sets it up. The failure does not reach the
    // caller as an exception; it is kept in staticSetUpError() and logged.
    EXPECT_FALSE(Core::GetService<SyncService<1>>());
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_NE(Core::staticSetUpError().find(c.reason), std::string::npos) << Core::staticSetUpError();
    EXPECT_EQ(log.Count(engine::LogType::Error, "Core could not be set up; it stays idle."), 1);
    EXPECT_FALSE(Utility::Performance::TryGetExecutionTimeSeconds(Core::StopwatchKey)) << "the start's stopwatch stopped";
  }
  // With no readable configuration, an explicit start fails cleanly as well.
  NextRun();
  Ship("[");
  CoreEvents events;
  log.Clear();  // the set-up's own lines
  // In contrast to a cycle, a configuration that cannot be loaded does not throw out of an
  // explicit start: the callback simply gets false.
  EXPECT_EQ(*Start(), std::optional<bool>(false));
  EXPECT_EQ(events.raised, (Names{"WillInitialize", "InitializationFailed"}));
  EXPECT_FALSE(Utility::Performance::TryGetExecutionTimeSeconds(Core::StopwatchKey)) << "the start's stopwatch stopped";
  const auto entries = log.entries();
  const auto line = [&](const std::string& fragment) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
      return entry.type == engine::LogType::Error && entry.message.find(fragment) != std::string::npos;
    });
  };
  const auto corrupted = line("Corrupted config file. Check config.json.");
  ASSERT_NE(corrupted, entries.end());
  // Both iterators point into the single copy `entries`, so the smaller one is the earlier line of
  // the log.
  EXPECT_LT(corrupted, line("Core cannot start: its configuration cannot be loaded.")) << "the cause is logged first";
}

TEST_F(CoreHostTest, TheAutomaticStartFollowsTheConfiguration) {
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    NextRun();
    Sync<1>("Fixture.A");
    Ship(std::string(R"({"servicesFacade": {"remoteConfigHandlerTypeName": "", "initializeCoreAutomatically": )") +
         (automatic ? "true" : "false") + "}}");

    // Any first use sets the core up.
    EXPECT_EQ(Core::IsInitialized(), automatic);
    // The whole start has already run inside the query above, as a synchronous service needs no
    // frame.
    EXPECT_EQ(Started(), (automatic ? Names{"Fixture.A"} : Names{}));
    if (!automatic) {
      EXPECT_EQ(*Start(), std::optional<bool>(true));
      EXPECT_EQ(Started(), Names{"Fixture.A"});
    }
  }
}

TEST_F(CoreHostTest, AnEmptyServiceListSucceedsAtOnce) {
  ShipManualStart();
  // With nothing to wait for, the callback has run by the time Start() returns; no frame is
  // needed.
  EXPECT_EQ(*Start(), std::optional<bool>(true));
  EXPECT_TRUE(Core::IsInitialized());
  EXPECT_EQ(Core::ServiceCount(), 0u);
}

TEST_F(CoreHostTest, StartingDuringAStartChangesNothing) {
  Async<1>("Fixture.A");
  Sync<2>("Fixture.B").InitializeAfterServices({"Fixture.A"});
  // Holds back A's report until Complete() is called, which keeps the core in the middle of its
  // start.
  journal.Script("Fixture.A", Outcome::Later);
  ShipManualStart();
  CoreEvents events;

  const auto outcome = Start();
  EXPECT_TRUE(Core::IsInitializing());
  EXPECT_FALSE(outcome->has_value());
  // Has no effect: there is no second WillInitialize here, and A appears only once in the list of
  // started services below.
  Core::Initialize();
  EXPECT_EQ(events.raised, Names{"WillInitialize"});

  // B starts inside this call: the report of A carries the sequence on, without a frame in
  // between.
  ASSERT_TRUE(journal.Complete("Fixture.A"));
  EXPECT_EQ(*outcome, std::optional<bool>(true));
  EXPECT_EQ(Started(), (Names{"Fixture.A", "Fixture.B"}));
  EXPECT_EQ(events.raised, (Names{"WillInitialize", "InitializationSucceeded"}));
}

TEST_F(CoreHostTest, AServiceReportingFromAnotherThreadIsFollowedOnTheMainThread) {
  Async<1>("Fixture.A");
  Sync<2>("Fixture.B").InitializeAfterServices({"Fixture.A"});
  journal.Script("Fixture.A", Outcome::OnOtherThread);
  ShipManualStart();

  const auto outcome = Start();
  // Once the thread has been joined, the report has certainly been made, so what is still missing
  // below is held back by the queue and not by timing.
  journal.JoinThreads();
  // The report waits in the main-thread queue for the frame's drain.
  EXPECT_EQ(Started(), Names{"Fixture.A"});
  EXPECT_FALSE(outcome->has_value());

  Step();
  EXPECT_EQ(*outcome, std::optional<bool>(true));
  const auto entries = journal.detailed();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].what, "init:Fixture.B");
  // B was started by the frame's drain and so runs on the test's thread, although the report that
  // released it came from another one.
  EXPECT_EQ(entries[1].thread, std::this_thread::get_id());
}

TEST_F(CoreHostTest, TheRemoteConfigHandlerRunsFirstAndMayHoldTheStart) {
  struct Case {
    bool awaitable;
    bool wait;
    const char* handlerEntry;
    bool startsAtOnce;
  };
  // Holding the start takes both the setting and a handler that can be awaited, and only the first
  // row has both. In the third the setting is on, but the handler cannot be awaited, so the
  // services start at once.
  const Case cases[] = {
      {true, true, "handler:init-waited", false},
      {true, false, "handler:init", true},
      {false, true, "handler:init", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handlerEntry + std::string(c.wait ? " waiting" : ""));
    NextRun();
    // A static switch, so it is set in each row before the start reads it.
    service_fixtures::RecordingHandler::awaitable = c.awaitable;
    Sync<1>("Fixture.A");
    Ship(std::string(R"({"servicesFacade": {"initializeCoreAutomatically": false,
         "remoteConfigHandlerTypeName": "Fixture.RecordingHandler", "waitForRemoteConfig": )") +
         (c.wait ? "true" : "false") + "}}");

    const auto outcome = Start();
    EXPECT_TRUE(Core::RemoteConfigHandler());
    // The handler comes ahead of the first service, whether or not the start waits for it.
    EXPECT_EQ(journal.entries().front(), c.handlerEntry);
    EXPECT_EQ(outcome->has_value(), c.startsAtOnce);
    if (!c.startsAtOnce) {
      EXPECT_TRUE(Core::IsInitializing());
      // Completing the handler releases the start, which then runs to its end within this call.
      ASSERT_TRUE(journal.Complete("handler"));
    }
    EXPECT_EQ(*outcome, std::optional<bool>(true));
    EXPECT_EQ(Started(), Names{"Fixture.A"});
  }
}

TEST_F(CoreHostTest, AChangedConfigurationIsReportedOnceAfterTheServicesStartOnEitherPath) {
  struct Case {
    bool wait;
    bool hashMatches;
  };
  const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wait ? "waiting" : "at once") + (c.hashMatches ? ", hash matches" : ", hash differs"));
    NextRun();
    // The core's own plugins slot, filled with the recording class, so that a tracking event sent
    // by the core ends up in the journal.
    Register<Plugins::IPluginsService>(ServiceTypeNames::PluginsService)
        .Bases<ICoreService>()
        .Interface()
        .ServiceTypeKey(ServiceTypeNames::PluginsServiceKey, "Fixture.Plugins");
    Register<RecordingPlugins>("Fixture.Plugins").Bases<CoreService, Plugins::IPluginsService>();
    Ship(std::string(R"({"servicesFacade": {"initializeCoreAutomatically": false,
         "remoteConfigHandlerTypeName": "Fixture.RecordingHandler", "waitForRemoteConfig": )") +
         (c.wait ? "true" : "false") + "}}");
    // Must come after Ship(), which leaves a matching hash; this makes the shipped text count as
    // changed.
    if (!c.hashMatches) Config::ConfigTools::OverrideConfigHash("0123456789abcdef0123456789abcdef");

    const auto outcome = Start();
    if (c.wait) {
      ASSERT_TRUE(journal.Complete("handler"));
    }
    EXPECT_EQ(*outcome, std::optional<bool>(true));
    // The whole journal is compared. The event must therefore come after the start of the plugins
    // service that carries it, only once, and not at all when the hash matches.
    Names expected{c.wait ? "handler:init-waited" : "handler:init", "init:Fixture.Plugins"};
    if (!c.hashMatches) expected.push_back(std::string("track:") + CoreInitializer::ConfigHashMismatchEvent);
    EXPECT_EQ(journal.entries(), expected);
  }
}

TEST_F(CoreHostTest, GetServiceFindsServicesByInterfaceAndByClass) {
  Interface<2>("Fixture.I2");
  Async<2>("Fixture.Failing");
  Sync<1>("Fixture.A");
  // An interface with no service behind it: looking it up gives nothing, just like a type that was
  // never registered.
  Interface<3>("Fixture.Unfilled");
  journal.Script("Fixture.Failing", Outcome::Fail);
  ShipManualStart();

  EXPECT_FALSE(Core::GetService<SyncService<1>>()) << "nothing before the services were discovered";
  EXPECT_EQ(*Start(), std::optional<bool>(true));

  const auto byInterface = Core::GetService<IFixture<2>>();
  ASSERT_TRUE(byInterface);
  // Both look-ups must give the same object. The cast is needed because the interface part of an
  // object may have another address than the object itself.
  EXPECT_EQ(byInterface.get(), static_cast<IFixture<2>*>(Core::GetService<AsyncService<2>>().get()));
  EXPECT_FALSE(byInterface->IsInitialized()) << "a failed service that is not fatal is still handed out";
  ASSERT_TRUE(Core::GetService<SyncService<1>>());
  EXPECT_TRUE(Core::GetService<SyncService<1>>()->IsInitialized());
  // The first in start order that fits.
  EXPECT_EQ(Core::GetService<ICoreService>().get(), static_cast<ICoreService*>(byInterface.get()));
  EXPECT_FALSE(Core::GetService<IFixture<3>>());
  EXPECT_FALSE(Core::GetService<IFixture<7>>()) << "an unregistered type";
}

TEST_F(CoreHostTest, ServicesStopInReverseOrderWaitingForEachOne) {
  // A handler that cannot be awaited does not hold the start, so the Start() below ends within the
  // call.
  service_fixtures::RecordingHandler::awaitable = false;
  Sync<1>("Fixture.A");
  Async<2>("Fixture.B").InitializeAfterServices({"Fixture.A"});
  Sync<3>("Fixture.C").InitializeAfterServices({"Fixture.B"});
  // Leaves the stop of B open until Complete(), to show that A, which B was started after, is not
  // stopped in the meantime.
  journal.ScriptDeinitializeLater("Fixture.B");
  Ship(R"({"servicesFacade": {"initializeCoreAutomatically": false, "remoteConfigHandlerTypeName": "Fixture.RecordingHandler"}})");
  ASSERT_EQ(*Start(), std::optional<bool>(true));
  // Taken before the stop, because afterwards the core no longer hands out its services and the
  // state of B could not be asked.
  const auto b = Core::GetService<AsyncService<2>>();
  CoreEvents events;
  bool done = false;

  Core::Deinitialize([&] { done = true; });
  EXPECT_EQ(Stopped(), (Names{"Fixture.C", "Fixture.B"}));
  EXPECT_TRUE(Core::IsDeinitializing());
  EXPECT_FALSE(done);

  ASSERT_TRUE(journal.Complete("Fixture.B"));
  EXPECT_EQ(Stopped(), (Names{"Fixture.C", "Fixture.B", "Fixture.A"}));
  // The handler, which runs first at the start, is the last to be stopped.
  EXPECT_EQ(journal.entries().back(), "handler:deinit");
  EXPECT_TRUE(done);
  EXPECT_FALSE(Core::IsDeinitializing());
  EXPECT_FALSE(Core::IsInitialized());
  EXPECT_FALSE(b->IsInitialized());
  EXPECT_EQ(events.raised, (Names{"WillDeinitialize", "Deinitialized"}));
  EXPECT_FALSE(Core::GetService<SyncService<1>>());
  EXPECT_FALSE(Core::Config());

  // A stopped core starts again.
  EXPECT_EQ(*Start(), std::optional<bool>(true));
  // The journal runs on over both starts: three services started twice make 6.
  EXPECT_EQ(Started().size(), 6u);
}

TEST_F(CoreHostTest, StoppingACoreThatIsNotRunningOnlyWarns) {
  ShipManualStart();
  bool done = false;
  // The callback runs even though nothing was stopped, so a caller that waits for it is not left
  // hanging.
  Core::ShutDown(true, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot start deinitialization process until Core is initialized."), 1);
  EXPECT_FALSE(Core::IsShuttingDown());
}

TEST_F(CoreHostTest, DeinitializeDestroysTheCoreSceneWhileShutDownKeepsIt) {
  for (const bool shutDown : {true, false}) {
    SCOPED_TRACE(shutDown ? "ShutDown" : "Deinitialize");
    NextRun();
    ShipManualStart();
    ASSERT_EQ(*Start(), std::optional<bool>(true));
    engine::GameObject* root = engine::GameObject::Create("Framework object");
    // Puts the object into the core's scene, so that it shares the fate of that scene.
    Core::Scene().MoveGameObjectToScene(root);
    // Turns false once its object is destroyed, so it can still be asked after the stop, when
    // `root` may dangle.
    engine::Ref<engine::GameObject> kept(root);

    if (shutDown) {
      Core::ShutDown(false);
    } else {
      Core::Deinitialize();
    }
    // Gives a destruction that waits for the frame the chance to happen before the check.
    Step();
    EXPECT_EQ(static_cast<bool>(kept), shutDown);
    EXPECT_FALSE(Core::IsInitialized());
  }
}

}  // namespace
