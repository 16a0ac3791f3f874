/*
 * Drives a CrossPromoService through the shared fixture: starting and stopping it, the order of
 * its targets, lookups of ads by unit or ad class, the delivery of offers into queues, and the
 * dispatch of impressions and clicks. A test puts its type registry and config node in place first
 * and then starts the service, because the start reads both. Offers then come in through
 * Source().Deliver and are looked at through the controllers' queues. The scripted targets share
 * one static journal and take their answers from static fields, so that state outlives a test and
 * has to be set back before a dispatch is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "crosspromo/ad_server/yarv_impression_target.h"
#include "crosspromo/service/argument_out_of_range_exception.h"
#include "crosspromo/service/assets_download_manager.h"
#include "crosspromo/service/i_impression_target.h"
#include "crosspromo/targets/click_target_using_v3_waterfall.h"
#include "crosspromo/targets/default_impression_target.h"
#include "framework/framework_types.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace {

using namespace crosspromo_testing;
using Tessarin::TypeRegistry;
using Tessarin::Utility::ReflectionUtility;
using Tessarin::Utility::Task;

// One list shared by the scripted targets of both kinds and all priorities, so it shows the order
// of calls across targets. It is handed out by reference and keeps growing until a test clears it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A target of a given priority whose answer the test scripts; it writes its calls to Journal.
enum class Answer { Decline, Handle, Throw, TrackOnly };

// P is part of the type, so every priority is a class of its own that can be registered under its
// own name. The service creates the objects from the registry and a test holds no pointer to them,
// which is why the answer is scripted through a static field.
template <int P>
class ScriptedImpressionTarget final : public IImpressionTarget {
 public:
  // There is one copy per P, and the class does not set it back between tests.
  static inline Answer answer = Answer::Decline;
  int Priority() const override { return P; }
  void Initialize() override {}
  void Deinitialize() override {}
  // The call is written down before the answer is looked at, so a target that fails still shows up
  // in the journal. Handle gives true; Decline and TrackOnly both give false, as an impression has
  // no separate tracking result.
  Task<bool> ExecuteImpression(AdUnit, DisplayedAdInfo) override {
    Journal().push_back("impression " + std::to_string(P));
    // The failure travels inside the returned task; the call itself returns normally.
    if (answer == Answer::Throw) return Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("broke")));
    return Task<bool>::FromResult(answer == Answer::Handle);
  }
};

// The static answer here is separate from that of ScriptedImpressionTarget, even for the same P,
// so the two kinds are scripted independently.
template <int P>
class ScriptedClickTarget final : public IClickTarget {
 public:
  static inline Answer answer = Answer::Decline;
  int Priority() const override { return P; }
  void Initialize() override {}
  void Deinitialize() override {}
  Task<ClickResult> ExecuteClick(AdUnit, DisplayedAdInfo) override {
    Journal().push_back("click " + std::to_string(P));
    if (answer == Answer::Throw) {
      return Task<ClickResult>::FromException(std::make_exception_ptr(std::runtime_error("broke")));
    }
    // Handle gives {true, false}, TrackOnly gives {false, true} and Decline gives {false, false}.
    // No scripted target both handles and tracks, so a dispatch result with both set must have
    // been put together from two targets.
    return Task<ClickResult>::FromResult(ClickResult{answer == Answer::Handle, answer == Answer::TrackOnly});
  }
};

// A target that cannot start.
class BrokenClickTarget final : public IClickTarget {
 public:
  // If this target were kept, 70 would appear in the list of click priorities, so its absence
  // there shows that it was dropped.
  int Priority() const override { return 70; }
  // Thrown straight out of the call, unlike the scripted answers, which fail through a task.
  void Initialize() override { throw std::runtime_error("no network stack"); }
  void Deinitialize() override {}
  Task<ClickResult> ExecuteClick(AdUnit, DisplayedAdInfo) override { return Task<ClickResult>::FromResult({}); }
};

// A source that cannot start.
class BrokenSource final : public IWaterfallsSource {
 public:
  // The settings that hold this source pass the checks on its type, so a start gets as far as this
  // call before it fails.
  void Initialize(AdControllerProvider) override { throw std::runtime_error("no connection settings"); }
  void Deinitialize() override {}
  Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                   std::uint16_t) override {
    return Task<std::shared_ptr<IAdSignature>>::FromResult(nullptr);
  }
};

// Stand-ins for the ad classes of a unit, registered under the names the service knows.
class BannerAd : public FixtureAd {
 public:
  using FixtureAd::FixtureAd;
};
// Derives from BannerAd and is registered with it as a base, to show that a unit is looked up by
// the exact class and not through inheritance.
class LargerBannerAd final : public BannerAd {
 public:
  using BannerAd::BannerAd;
};
// Left out of the registry by the test that uses it. Just its typeid is needed, so no object of it
// is ever made here.
class UnknownAd : public IAd {};

class CrossPromoServiceTest : public CrossPromoTest {
 protected:
  // A registry of the framework's types, the contracts, the fixture source and `more`.
  template <class F>
  void UseRegistryWith(F&& more) {
    // Each call builds a new registry, so names registered by an earlier call are gone and the
    // same Fixtures names can be registered again in another order.
    auto registry = std::make_shared<TypeRegistry>();
    Tessarin::RegisterFrameworkTypes(*registry);
    RegisterCrossPromoContracts(*registry);
    RegisterFixtureTypes(*registry);
    // The service's own targets are not registered by this helper. A test that wants them calls
    // RegisterCrossPromoTargets in its callback; otherwise the callback decides which targets are
    // added.
    more(*registry);
    // This has to happen before StartService, since the start creates the source and the targets
    // from the registry in use at that moment.
    ReflectionUtility::UseRegistry(registry);
  }

  // The priorities are read in the service's own order and not sorted here, so comparing them with
  // a list checks the order as well as the members.
  std::vector<int> ClickPriorities() const {
    std::vector<int> priorities;
    for (const auto& target : service->clickTargets()) priorities.push_back(target->Priority());
    return priorities;
  }
  std::vector<int> ImpressionPriorities() const {
    std::vector<int> priorities;
    for (const auto& target : service->impressionTargets()) priorities.push_back(target->Priority());
    return priorities;
  }
};

// The node is read before the source is checked. That is why the download limit of 5 is in force
// and the node can be read even though the start ends with an error, while no target or controller
// has been started.
TEST_F(CrossPromoServiceTest, AStartWithoutAUsableSourceKeepsTheNodeButStartsNothingAndHandsOutNoAds) {
  struct Case {
    const char* what;
    const char* source;
    const char* error;
  };
  // An unset source has an error of its own. The other three share one: a name that is not
  // registered, a class that is not a waterfall source, and the source interface itself, which
  // cannot be created.
  const Case cases[] = {
      {"no source", "", CrossPromoService::SourceNotSetError},
      {"an unknown type", "Nowhere.WaterfallSource", CrossPromoService::SourceTypeError},
      {"a type of another kind", "Tessarin.CrossPromo.LocalAdFilter", CrossPromoService::SourceTypeError},
      {"an interface", "Tessarin.CrossPromo.IWaterfallsSource", CrossPromoService::SourceTypeError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each pass ships another node, and a node cached by the pass before would hide it.
    Tessarin::Config::ConfigTools::ResetConfigCache();
    // Cleared so that the count of one error below is about this pass alone.
    log.Clear();
    ShipNode(std::string(R"("maximumConcurrentDownloads": 5, "waterfallsSource": ")") + c.source + "\"");
    StartService();

    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1);
    EXPECT_TRUE(log.Contains(CrossPromoService::InitializingMessage));
    ASSERT_TRUE(service->configNode());
    EXPECT_EQ(service->AssetsDownloadManager().MaximumActiveDownloads(), 5);
    EXPECT_TRUE(service->impressionTargets().empty());
    EXPECT_TRUE(service->clickTargets().empty());
    for (AdUnit unit : kAllUnits) {
      EXPECT_EQ(Controller(unit).initializations, 0);
      EXPECT_EQ(service->GetAd(unit), nullptr);
      EXPECT_FALSE(service->IsAdAvailable(unit));
    }
    // Stopping a running service drops its node, as the next test shows. Here the service never
    // got that far, so the stop leaves the node in place and does not reach the controllers.
    service->Deinitialize();
    EXPECT_TRUE(service->configNode()) << "a stop of a service that never started changes nothing";
    for (AdUnit unit : kAllUnits) EXPECT_EQ(Controller(unit).deinitializations, 0);
  }
}

// The order is seen from inside: each fixture controller notes whether the service already called
// itself initialized while that controller was starting.
TEST_F(CrossPromoServiceTest, AStartedServiceRunsItsPartsInOrderAndMarksItselfInitializedLast) {
  ShipNode(FixtureSource);
  StartService();
  ASSERT_TRUE(service->IsInitialized());
  EXPECT_EQ(Source().initializations, 1);
  EXPECT_TRUE(log.Contains(CrossPromoService::NoMoreGamesMessage));
  for (AdUnit unit : kAllUnits) {
    EXPECT_EQ(Controller(unit).initializations, 1);
    EXPECT_FALSE(Controller(unit).serviceInitializedAtStart) << "the flag is set once everything has started";
  }
  // The source reaches the controllers through the service.
  EXPECT_EQ(Source().getAdController(AdUnit::Rewarded), service->GetAdUnitController(AdUnit::Rewarded));

  service->Deinitialize();
  EXPECT_FALSE(service->IsInitialized());
  EXPECT_FALSE(service->configNode());
  EXPECT_EQ(Source().deinitializations, 1);
  EXPECT_TRUE(service->clickTargets().empty());
  for (AdUnit unit : kAllUnits) {
    EXPECT_EQ(Controller(unit).deinitializations, 1);
    // The lookup returns null after a stop instead of throwing, although the unit itself is valid.
    EXPECT_EQ(service->GetAd(unit), nullptr) << "no node, no ads";
  }
}

// One start and one stop for each controller show the order: the controllers are up before the
// source is started, so its failure has to take them down again.
TEST_F(CrossPromoServiceTest, ASourceThatCannotStartStopsWhatHadStartedAndLeavesTheServiceDown) {
  UseRegistryWith([](TypeRegistry& registry) {
    // With the service's own targets registered there is something to discard; otherwise the empty
    // target lists below would prove nothing.
    RegisterCrossPromoTargets(registry);
    registry.Register<BrokenSource>("Fixtures.BrokenSource").Bases<IWaterfallsSource>();
  });
  ShipNode(R"("waterfallsSource": "Fixtures.BrokenSource")");
  StartService();
  EXPECT_FALSE(service->IsInitialized());
  // The logged text is the service's message, a line break and then the text of the exception. The
  // match is on a part of the message: "no connection" is the beginning of what BrokenSource
  // throws.
  EXPECT_EQ(log.Count(engine::LogType::Error, "[CP] Could not initialize Cross-Promotion service.\nno connection"), 1);
  EXPECT_TRUE(service->clickTargets().empty());
  EXPECT_TRUE(service->impressionTargets().empty());
  for (AdUnit unit : kAllUnits) {
    EXPECT_EQ(Controller(unit).initializations, 1);
    EXPECT_EQ(Controller(unit).deinitializations, 1);
  }
}

TEST_F(CrossPromoServiceTest, AStopWithoutAStartOnlyStopsTheSource) {
  // Built directly and not through StartService, so no node is read and no controller is started.
  service = std::make_shared<CrossPromoService>(FixtureControllers);
  auto source = std::make_shared<FixtureWaterfallSource>();
  // Handed in by hand, since the service creates a source from the node during a start. The stop
  // below reaches this source even so, but leaves the controllers alone.
  service->SetWaterfallsSource(source);
  service->Deinitialize();
  EXPECT_EQ(source->deinitializations, 1);
  for (AdUnit unit : kAllUnits) EXPECT_EQ(Controller(unit).deinitializations, 0);
}

TEST_F(CrossPromoServiceTest, TargetsRunHighestPriorityFirstWhateverTheOrderTheyWereRegisteredIn) {
  using RegisterAll = void (*)(TypeRegistry&);
  // The service's own targets are registered first in one order and last in the other, so a list
  // that kept the order of registration could not match the same expected priorities in both
  // passes.
  const RegisterAll orders[] = {
      [](TypeRegistry& registry) {
        RegisterCrossPromoTargets(registry);
        registry.Register<ScriptedClickTarget<-1500>>("Fixtures.ClickLast").Bases<IClickTarget>();
        registry.Register<BrokenClickTarget>("Fixtures.BrokenClick").Bases<IClickTarget>();
        registry.Register<ScriptedClickTarget<90>>("Fixtures.Click90").Bases<IClickTarget>();
        registry.Register<ScriptedImpressionTarget<-20>>("Fixtures.ImpressionLow").Bases<IImpressionTarget>();
        registry.Register<ScriptedImpressionTarget<5>>("Fixtures.ImpressionHigh").Bases<IImpressionTarget>();
      },
      [](TypeRegistry& registry) {
        registry.Register<ScriptedImpressionTarget<5>>("Fixtures.ImpressionHigh").Bases<IImpressionTarget>();
        registry.Register<ScriptedClickTarget<90>>("Fixtures.Click90").Bases<IClickTarget>();
        registry.Register<ScriptedImpressionTarget<-20>>("Fixtures.ImpressionLow").Bases<IImpressionTarget>();
        registry.Register<BrokenClickTarget>("Fixtures.BrokenClick").Bases<IClickTarget>();
        registry.Register<ScriptedClickTarget<-1500>>("Fixtures.ClickLast").Bases<IClickTarget>();
        RegisterCrossPromoTargets(registry);
      },
  };
  ShipNode(FixtureSource);
  for (RegisterAll order : orders) {
    log.Clear();
    UseRegistryWith(order);
    StartService();
    ASSERT_TRUE(service->IsInitialized()) << "a target that cannot start does not stop the service";
    // 90 and -1500 are the fixtures' click targets, so 100, 80 and -1000 belong to the service's
    // own. The 70 of BrokenClickTarget would stand after 80, but a target whose Initialize throws
    // is left out of the list.
    EXPECT_EQ(ClickPriorities(), (std::vector<int>{100, 90, 80, -1000, -1500}));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClickTargetUsingV3Waterfall>(service->clickTargets().front()));
    // 5 and -20 are scripted. The default target with 0 and the ad-server target with -10 fall
    // between them, which fixes the indices 1 and 2 used below.
    EXPECT_EQ(ImpressionPriorities(), (std::vector<int>{5, 0, -10, -20}));
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultImpressionTarget>(service->impressionTargets()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Yarv::YarvImpressionTarget>(service->impressionTargets()[2]));
    // The error carries the name under which the target was registered, and it is logged once per
    // start.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Fixtures.BrokenClick"), 1);
    // Stopped so that the next pass builds its lists anew from the other registry.
    service->Deinitialize();
  }
}

TEST_F(CrossPromoServiceTest, UnitsAreReachedByValueOrByTheirExactAdClass) {
  UseRegistryWith([](TypeRegistry& registry) {
    // The class is a fixture, yet it is taken for the banner because it is registered under the
    // name that the service looks for: the unit is found by the registered name.
    registry.Register<BannerAd>("Tessarin.CrossPromo.Banner");
    registry.Register<LargerBannerAd>("Fixtures.LargerBanner").Bases<BannerAd>();
  });
  ShipNode(FixtureSource);
  StartService();

  EXPECT_EQ(CrossPromoService::ConvertTypeToAdUnit(typeid(BannerAd)), AdUnit::Banner);
  // One class derives from a known ad and the other is not registered at all; neither has a unit.
  // The failure inside the try is reached when the call returns normally, and an exception of
  // another type would leave the test.
  for (const std::type_info* other : {&typeid(LargerBannerAd), &typeid(UnknownAd)}) {
    try {
      CrossPromoService::ConvertTypeToAdUnit(*other);
      ADD_FAILURE() << "no unit for " << other->name();
    } catch (const Tessarin::ArgumentException& error) {
      EXPECT_EQ(std::string(error.what()), "Unsupported ad type: " + ReflectionUtility::GetTypeFullName(*other));
    }
  }

  // The cast yields a value that names no unit. Each of the three calls below has to refuse it on
  // its own and report the parameter as "adUnit".
  const auto undefined = static_cast<AdUnit>(9);
  for (const auto& call : std::vector<std::function<void()>>{[&] { service->GetAdUnitController(undefined); },
                                                             [&] { service->GetAdUnitConfiguration(undefined); },
                                                             [&] { service->GetAd(undefined); }}) {
    try {
      call();
      ADD_FAILURE() << "an undefined unit was accepted";
    } catch (const ArgumentOutOfRangeException& error) {
      EXPECT_EQ(error.paramName(), "adUnit");
    }
  }

  EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::EmbeddedSquare)->adsDownloadedInAdvance, 2);
  EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::Banner)->adsDownloadedInAdvance, 1);
  EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::Rewarded)->defaultPlacementIdentifier, "default");

  // No ready offer: every entry of a bulk request is empty.
  EXPECT_EQ(service->GetAdsInBulk<BannerAd>(3), (std::vector<std::shared_ptr<BannerAd>>(3)));

  // A ready banner: the untyped lookup gives it, the typed one not, as it is of another class.
  Source().Deliver(AdUnit::Banner, {Offer("a", "https://cdn.example/a.png", "https://cdn.example/a.html")});
  Arrive(*Controller(AdUnit::Banner).GetQueue("default"), 0);
  // The typed check looks at the unit that the class stands for and not at the class of the
  // waiting ad. It can therefore say yes while the typed lookup below gives null.
  EXPECT_TRUE(service->IsAdAvailable<BannerAd>());
  EXPECT_TRUE(service->GetAd(AdUnit::Banner));
  EXPECT_FALSE(service->GetAd<BannerAd>());
}

TEST_F(CrossPromoServiceTest, AnEmptyPlacementIsNeverAvailableEvenWhenItsQueueIsReady) {
  ShipNode(FixtureSource);
  StartService();
  Source().Deliver(AdUnit::EmbeddedSquare, {Offer("a", "https://cdn.example/a.mp4", {}, "")});
  // The offer was delivered with an empty placement, so its queue is kept under the empty name.
  AdQueue& queue = *Controller(AdUnit::EmbeddedSquare).GetQueue("");
  Arrive(queue, 0);
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::EmbeddedSquare, ""));
  // The ad has arrived, yet the queue's flag is still false, as it changes when the controller is
  // asked. That is how the test sees that the service answered by itself.
  EXPECT_FALSE(queue.isAnyAdReady()) << "the controller was not asked";
  // It is the availability check that refuses an empty placement; GetAd takes the same one and
  // returns the ad.
  EXPECT_TRUE(service->GetAd(AdUnit::EmbeddedSquare, ""));
}

TEST_F(CrossPromoServiceTest, OffersArriveWholeOnTheMainThreadAndAnEntryWithoutContentIsSkipped) {
  ShipNode(std::string(FixtureSource) + R"(, "maximumConcurrentDownloads": 0)");
  StartService();
  FixtureController& rewarded = Controller(AdUnit::Rewarded);
  WaterfallEntry noVideo = Offer("b", "https://cdn.example/b.mp4", "https://cdn.example/b.html");
  // The image takes the place of the whole content map, so this offer has no video entry. The
  // offer with an empty video address below is the other way to lack content.
  noVideo.contentAssetsUrl = {{"image", "https://cdn.example/b.png"}};
  WaterfallEntry emptyVideo = Offer("d", "", "https://cdn.example/d.html");
  const std::vector<WaterfallEntry> entries = {
      Offer("a", "https://cdn.example/a.mp4", "https://cdn.example/a.html"), noVideo, emptyVideo,
      Offer("c", "https://cdn.example/c.mp4", "https://cdn.example/c.html", "menu")};

  std::thread source([&] { Source().Deliver(AdUnit::Rewarded, entries); });
  // The join ensures that Deliver has returned before the next check, so the check does not race
  // with it: the offers are waiting for the main thread.
  source.join();
  EXPECT_FALSE(rewarded.IsAvailable()) << "nothing changes off the main thread";
  // One step runs the work that was handed over from the source's thread.
  Step();
  ASSERT_TRUE(rewarded.IsAvailable());
  ASSERT_TRUE(rewarded.GetQueue("default"));
  // Three of the four offers are for "default", but two of them lack a video and are skipped one
  // by one. That leaves "a" here and "c" in "menu", so a bad offer does not cost the others their
  // place.
  EXPECT_EQ(rewarded.GetQueue("default")->Count(), 1u);
  EXPECT_EQ(rewarded.GetQueue("menu")->Count(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[CP] Skipping offer"), 2);

  // A later delivery replaces every queue.
  Source().Deliver(AdUnit::Rewarded, {Offer("e", "https://cdn.example/e.mp4", "https://cdn.example/e.html")});
  // No step is needed this time, as a delivery made on the main thread has taken effect when
  // Deliver returns. The new one has no offer for "menu", so that queue is gone.
  EXPECT_EQ(rewarded.GetQueue("menu"), nullptr);
  EXPECT_EQ(rewarded.GetQueue("default")->At(0)->internalIdentifier, "e");
}

// Starts a service whose scripted targets make up the whole dispatch, with three for impressions
// and three for clicks, and with one interstitial offer waiting. RegisterCrossPromoTargets is left
// out, so the journal accounts for every target called.
class DispatchTest : public CrossPromoServiceTest {
 protected:
  DispatchTest() {
    // The journal and the answers are static, so without this reset they would carry over from the
    // test before.
    Journal().clear();
    // Script sets both kinds for one P. The five calls therefore cover 50, 10 and 5 for
    // impressions and 30, 20 and 10 for clicks; setting an answer for a pair that is not
    // registered has no effect.
    Script<50>(Answer::Decline, Answer::Decline);
    Script<20>(Answer::Decline, Answer::Decline);
    Script<10>(Answer::Decline, Answer::Decline);
    Script<30>(Answer::Decline, Answer::Decline);
    Script<5>(Answer::Decline, Answer::Decline);
    UseRegistryWith([](TypeRegistry& registry) {
      registry.Register<ScriptedImpressionTarget<50>>("Fixtures.Impression50").Bases<IImpressionTarget>();
      registry.Register<ScriptedImpressionTarget<10>>("Fixtures.Impression10").Bases<IImpressionTarget>();
      registry.Register<ScriptedImpressionTarget<5>>("Fixtures.Impression5").Bases<IImpressionTarget>();
      registry.Register<ScriptedClickTarget<30>>("Fixtures.Click30").Bases<IClickTarget>();
      registry.Register<ScriptedClickTarget<20>>("Fixtures.Click20").Bases<IClickTarget>();
      registry.Register<ScriptedClickTarget<10>>("Fixtures.Click10").Bases<IClickTarget>();
    });
    ShipNode(std::string(FixtureSource) + R"(, "maximumConcurrentDownloads": 0)");
    StartService();
    Source().Deliver(AdUnit::Interstitial, {Offer("a", "https://cdn.example/a.mp4", "https://cdn.example/a.html")});
    info = DisplayedAdInfo::FromAdData(*Controller(AdUnit::Interstitial).GetQueue("default")->At(0), "default");
  }

  template <int P>
  static void Script(Answer impression, Answer click) {
    ScriptedImpressionTarget<P>::answer = impression;
    ScriptedClickTarget<P>::answer = click;
  }

  // Describes the offer at index 0 of the "default" queue. Its placement is what lets an
  // impression find the queue to advance.
  DisplayedAdInfo info;
};

TEST_F(DispatchTest, AnImpressionGoesDownTheTargetsPastBrokenOnesUntilOneHandlesIt) {
  struct Case {
    Answer first, second, third;
    std::vector<std::string> called;
    int errors, notFound;
  };
  // In the first row 50 fails, which costs one warning, 10 declines and 5 handles. In the second
  // 50 handles, so the others are not called. In the third all three decline, which gives the
  // warning that no target was found.
  const Case cases[] = {
      {Answer::Throw, Answer::Decline, Answer::Handle, {"impression 50", "impression 10", "impression 5"}, 1, 0},
      {Answer::Handle, Answer::Handle, Answer::Handle, {"impression 50"}, 0, 0},
      {Answer::Decline, Answer::Decline, Answer::Decline, {"impression 50", "impression 10", "impression 5"}, 0, 1},
  };
  for (const Case& c : cases) {
    Journal().clear();
    log.Clear();
    ScriptedImpressionTarget<50>::answer = c.first;
    ScriptedImpressionTarget<10>::answer = c.second;
    ScriptedImpressionTarget<5>::answer = c.third;
    // The scripted tasks are complete when they are returned, so the whole dispatch has run by the
    // time this call ends and the journal can be read without a step.
    service->ExecuteImpression(AdUnit::Interstitial, info, false);
    EXPECT_EQ(Journal(), c.called);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[cp] Error when processing impression."), c.errors);
    EXPECT_EQ(log.Count(engine::LogType::Warning, CrossPromoService::NoImpressionTargetWarning), c.notFound);
  }
}

TEST_F(DispatchTest, AnImpressionAdvancesThePlacementsQueueWhenAsked) {
  AdQueue& queue = *Controller(AdUnit::Interstitial).GetQueue("default");
  service->ExecuteImpression(AdUnit::Interstitial, info, false);
  EXPECT_EQ(queue.currentAdIndex(), 0);
  service->ExecuteImpression(AdUnit::Interstitial, info, true);
  // The queue holds a single offer, so index 1 is past its end: advancing does not wrap round to
  // 0.
  EXPECT_EQ(queue.currentAdIndex(), 1);

  // An advance that fails ends the dispatch with an error and reaches no target.
  Journal().clear();
  DisplayedAdInfo withoutPlacement = info;
  // The offer was delivered under "default", so there is no queue under an empty placement to
  // advance. The advance comes before the targets, which is why the journal stays empty.
  withoutPlacement.placementIdentifier.clear();
  service->ExecuteImpression(AdUnit::Interstitial, withoutPlacement, true);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error, "[cp] Unexpected error while processing impression."), 1);
}

TEST_F(DispatchTest, AClickReportsWhetherATargetHandledItAndWhetherAnyTargetTrackedIt) {
  struct Case {
    Answer first, second, third;
    bool handled, tracked;
    std::vector<std::string> called;
  };
  // In the first row 30 tracks and 20 handles, so both flags are set and 10 is not called. In the
  // second the failure of 30 neither ends the walk nor counts as tracking. In the third the
  // tracking by 20 is kept although 10 declines after it.
  const Case cases[] = {
      {Answer::TrackOnly, Answer::Handle, Answer::Handle, true, true, {"click 30", "click 20"}},
      {Answer::Throw, Answer::Decline, Answer::Handle, true, false, {"click 30", "click 20", "click 10"}},
      {Answer::Decline, Answer::TrackOnly, Answer::Decline, false, true, {"click 30", "click 20", "click 10"}},
  };
  for (const Case& c : cases) {
    Journal().clear();
    log.Clear();
    ScriptedClickTarget<30>::answer = c.first;
    ScriptedClickTarget<20>::answer = c.second;
    ScriptedClickTarget<10>::answer = c.third;
    const Task<ClickResult> click = service->ExecuteClickAsync(AdUnit::Interstitial, info);
    ASSERT_TRUE(click.IsCompleted());
    EXPECT_EQ(click.Result().handled, c.handled);
    EXPECT_EQ(click.Result().tracked, c.tracked);
    EXPECT_EQ(Journal(), c.called);
    // The warning depends on handling alone: the third row is tracked but not handled, and it
    // still warns.
    EXPECT_EQ(log.Count(engine::LogType::Warning, CrossPromoService::NoClickTargetWarning), c.handled ? 0 : 1);
  }
  EXPECT_EQ(Controller(AdUnit::Interstitial).GetQueue("default")->currentAdIndex(), 0) << "a click does not advance";
}

}  // namespace
