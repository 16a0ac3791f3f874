/*
 * Drives the advertising identifier service from a Java call on a simulated phone to the cached
 * consent status and its change event. Tests script the phone's answer, ask the service and run
 * the driver's frames until the task completes. The fixture records status changes, so a test can
 * compare the answer, the cache and the events, which need not agree. The last test covers an
 * older service that reaches the platform through a different Java class.
 */
#include <gtest/gtest.h>

#include "framework/advertising_id/advertisements_service.h"
#include "framework/advertising_id/advertising_identifier_consent_view.h"
#include "framework/advertising_id/android_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "platform/android/device/advertising_id_provider.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::AdvertisingId;
using Tessarin::Consent::ConsentStatus;
using Tessarin::Consent::ConsentType;
using platform::android::AnswerScript;

const std::string kDeviceId = "38400000-8cf0-11bd-b23e-10b96e40000d";

class AdvertisingIdServiceTest : public ServicesTest {
 protected:
  // The configuration must be shipped before the core starts, and the service exists only after
  // that. The start is checked with EXPECT because gtest's fatal assertions cannot be used in a
  // constructor.
  AdvertisingIdServiceTest() {
    Ship(ConsentConfig(false));
    EXPECT_TRUE(StartCore()) << Core::staticSetUpError();
    service = Service<AndroidAdvertisingIdService>();
    statusChanges = service->ConsentStatusChanged().Subscribe([this](ConsentStatus s) { changes.push_back(s); });
  }

  // Sets the complete script on every call: an argument left out goes back to its default and does
  // not keep the value of an earlier call. A nullopt `id` means an answer without an identifier.
  void Script(bool limitAdTracking, std::optional<std::string> id = kDeviceId, AnswerScript answer = {},
              std::optional<std::string> error = std::nullopt) {
    device->advertisingId().SetScript({std::move(id), limitAdTracking, std::move(error), answer});
  }

  // Counts the Java calls made so far, which is how the tests tell a shared request from a new
  // one.
  std::size_t Requests() const {
    return device->CallsOf(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo").size();
  }

  std::shared_ptr<AndroidAdvertisingIdService> service;
  std::vector<ConsentStatus> changes;
  // Declared after `changes`, so it is destroyed before the vector its callback writes to.
  engine::Subscription statusChanges;
};

TEST_F(AdvertisingIdServiceTest, TheCacheAndItsEventFollowOnlyChangesOfTheStatus) {
  EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Unknown);
  // `changes` is the whole event history after the step, not just what the step added.
  struct Step {
    bool limitAdTracking;
    std::string id;
    ConsentStatus status;
    std::vector<ConsentStatus> changes;
    std::string cachedId;
  };
  // The rows build on each other and must stay in this order: the third shows an unchanged status
  // only because the second left Granted behind.
  const Step steps[] = {
      {true, "first-id", ConsentStatus::Denied, {ConsentStatus::Denied}, "first-id"},
      {false, "second-id", ConsentStatus::Granted, {ConsentStatus::Denied, ConsentStatus::Granted}, "second-id"},
      // Same status: no event, and the cache keeps the earlier answer.
      {false, "third-id", ConsentStatus::Granted, {ConsentStatus::Denied, ConsentStatus::Granted}, "second-id"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.id);
    Script(step.limitAdTracking, step.id, AnswerScript::After(50ms), "platform note");
    const auto request = service->GetAdvertisingIdInfoAsync();
    ASSERT_TRUE(Await(driver, request));
    // The caller gets the fresh answer even when the cache does not take it: in the third step the
    // result holds "third-id" while the cache still holds "second-id".
    EXPECT_EQ(request.Result(), (AdvertisingIdInfo{true, step.id, step.status, "platform note"}));
    EXPECT_EQ(service->GetCachedConsentStatus(), step.status);
    EXPECT_EQ(changes, step.changes);
    EXPECT_EQ(service->cachedAdvertisingIdInfo()->Id, step.cachedId);
  }
  // Every request was awaited before the next one, so none could be shared and each reached Java.
  EXPECT_EQ(Requests(), 3u);
}

// With the phone answering on its own thread (`./dev tsan`), the reads between frames meet the
// answer's write: the cache's guard is what keeps them apart.
TEST_F(AdvertisingIdServiceTest, TheCacheMayBeReadAtAnyTimeWhileThePlatformAnswers) {
  Script(true, kDeviceId, AnswerScript::After(50ms));
  const auto request = service->GetAdvertisingIdInfoAsync();
  // Holds a status only when it differs from the one before, so a flicker such as Unknown, Denied,
  // Unknown would give three entries and fail the size check.
  std::vector<ConsentStatus> seen;
  ASSERT_TRUE(driver.RunUntil(
      [&] {
        // Polls between frames for a moment, as another part of the game may, while the phone
        // may be answering.
        const auto until = std::chrono::steady_clock::now() + 20ms;
        ConsentStatus status = service->GetCachedConsentStatus();
        // Leaves the loop after 20 ms at the latest, so the driver gets to run its next frame even
        // if the status is still Unknown.
        while (status == ConsentStatus::Unknown && std::chrono::steady_clock::now() < until) {
          status = service->GetCachedConsentStatus();
        }
        if (seen.empty() || seen.back() != status) seen.push_back(status);
        // Both conditions are needed: the request and the cache are read at different moments, and
        // stopping on the request alone could end with Unknown as the last status seen.
        return request.IsCompleted() && status != ConsentStatus::Unknown;
      },
      3.0f));
  EXPECT_EQ(seen.back(), ConsentStatus::Denied);
  EXPECT_LE(seen.size(), 2u) << "Unknown, then Denied, and nothing else";
  EXPECT_EQ(service->cachedAdvertisingIdInfo()->Id, kDeviceId);
}

TEST_F(AdvertisingIdServiceTest, CallersThatComeWhileARequestRunsShareItsAnswer) {
  // The 200 ms delay keeps the first request open while the second call is made.
  Script(false, kDeviceId, AnswerScript::After(200ms));
  const auto first = service->GetAdvertisingIdInfoAsync();
  const auto second = service->GetAdvertisingIdInfoAsync();
  EXPECT_TRUE(service->awaitingNativeResponse());
  ASSERT_TRUE(Await(driver, first));
  ASSERT_TRUE(Await(driver, second));
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(first.Result().Id, kDeviceId);
}

TEST_F(AdvertisingIdServiceTest, ARequestThePlatformNeverAnswersEndsAfterTenSecondsAndTheNextCallAsksAgain) {
  // Puts Denied into the cache first, so that a timeout which overwrote it with Unknown would be
  // noticed.
  Script(true, kDeviceId, AnswerScript::After(50ms));
  ASSERT_TRUE(Await(driver, service->GetAdvertisingIdInfoAsync()));
  ASSERT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Denied);

  Script(false, kDeviceId, AnswerScript::NoAnswer());
  const auto request = service->GetAdvertisingIdInfoAsync();
  // Stops just short of the limit; the next 0.4 s bring the total to 10.2 s, just past it.
  driver.RunFor(9.8f);
  EXPECT_FALSE(request.IsCompleted());
  driver.RunFor(0.4f);
  ASSERT_TRUE(request.IsCompleted());
  // The timed-out request completes rather than faults: it has no identifier, an Unknown status
  // and "timeout" as its error text. Neither the cache nor the event takes over that Unknown.
  EXPECT_EQ(request.Result(), (AdvertisingIdInfo{true, std::nullopt, ConsentStatus::Unknown, "timeout"}));
  EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Denied);
  EXPECT_FALSE(service->awaitingNativeResponse());
  EXPECT_EQ(changes, std::vector<ConsentStatus>{ConsentStatus::Denied});

  Script(false, kDeviceId, AnswerScript::After(50ms));
  const auto again = service->GetAdvertisingIdInfoAsync();
  ASSERT_TRUE(Await(driver, again));
  // Three calls: the one that filled the cache, the one that timed out and this new one.
  EXPECT_EQ(Requests(), 3u);
  EXPECT_EQ(again.Result().ConsentStatus, ConsentStatus::Granted);
}

TEST_F(AdvertisingIdServiceTest, AnAskForAllStillAppliesTheLegalConsentsWhenTheIdentifierTimesOut) {
  Script(false, kDeviceId, AnswerScript::NoAnswer());
  auto consent = Service<Tessarin::Consent::IConsentService>();
  std::vector<std::pair<ConsentType, ConsentStatus>> announced;
  auto subscription = consent->ConsentStatusChanged().Subscribe(
      [&](ConsentType type, const std::optional<std::string>&, ConsentStatus status) { announced.emplace_back(type, status); });
  const auto ask = consent->AskForConsentAsync(ConsentType::All);
  // The wait must outlast the ten seconds after which the unanswered identifier request gives up.
  ASSERT_TRUE(Await(driver, ask, 15.0f));
  ASSERT_TRUE(ask.Result().IsSuccess());
  EXPECT_EQ(consent->GetConsentStatus("42vRvlulK96R-F"), ConsentStatus::Granted);
  ASSERT_FALSE(announced.empty());
  // The identifier is announced last and as Unknown, yet the ask as a whole counts as a success
  // and the legal consent is already granted.
  EXPECT_EQ(announced.back(), std::make_pair(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown));
}

TEST_F(AdvertisingIdServiceTest, TheIdentifierNeverReachesTheLogInClear) {
  Script(false, kDeviceId, AnswerScript::After(50ms));
  ASSERT_TRUE(Await(driver, service->GetAdvertisingIdInfoAsync()));
  // The line is still logged with its tracking flag, with a placeholder where the identifier would
  // be.
  EXPECT_TRUE(log.Contains("AdvertisingIdInfoReceived isLimitAdTrackingEnabled: false id: (hidden)"));
  EXPECT_FALSE(log.Contains(kDeviceId));
}

TEST_F(AdvertisingIdServiceTest, AJavaFailureOfTheRequestFaultsItAndLeavesNoRequestOutstanding) {
  device->ThrowOnCall(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo", "java.lang.SecurityException",
                      "no play services");
  const auto request = service->GetAdvertisingIdInfoAsync();
  // The exception comes out of the Java call itself, so the task is already faulted when it is
  // returned and no frame has to run.
  ASSERT_TRUE(request.IsFaulted());
  EXPECT_THROW(request.Result(), platform::android::JavaException);
  EXPECT_FALSE(service->awaitingNativeResponse());
  Script(false, kDeviceId, AnswerScript::After(50ms));
  EXPECT_TRUE(Await(driver, service->GetAdvertisingIdInfoAsync()));
}

TEST_F(AdvertisingIdServiceTest, TheConsentViewReportsTheStatusAndHasNoConsentManagement) {
  // The identifier is missing and an error text is set, but the view's result carries neither:
  // limited tracking alone makes it Denied.
  Script(true, std::nullopt, AnswerScript::After(50ms), "limited by the user");
  auto view = std::make_shared<AdvertisingIdentifierConsentView>();
  EXPECT_EQ(view->SupportedConsentTypes(), ConsentType::AdvertisingIdentifier);
  EXPECT_FALSE(view->SupportsConsentManagement());
  const auto shown = view->Show();
  ASSERT_TRUE(Await(driver, shown));
  EXPECT_EQ(shown.Result(), Tessarin::Consent::ConsentViewResult(std::vector<Tessarin::Consent::Consent>{
                                Tessarin::Consent::Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied)}));
  EXPECT_THROW(view->ShowLegalConsentManagement(), Tessarin::NotImplementedException);
}

TEST_F(AdvertisingIdServiceTest, TheOlderAdvertisementsServiceReadsTheIdentifierThroughItsOwnClass) {
  auto advertisements = Service<Tessarin::Advertisements::IAdvertisementsService>();
  ASSERT_TRUE(advertisements);
  Script(true, kDeviceId, AnswerScript::After(50ms), "note");
  const auto first = advertisements->GetAdvertisingIdentifierStatusAsync();
  // Asked while the first is still open. It completes together with the first, and the counts
  // below show one listener and one Java request for both.
  const auto joined = advertisements->GetAdvertisingIdentifierStatusAsync();
  ASSERT_TRUE(Await(driver, first));
  ASSERT_TRUE(joined.IsCompleted());
  ASSERT_TRUE(first.Result());
  EXPECT_EQ(first.Result(), joined.Result());
  EXPECT_EQ(first.Result()->AdvertisingIdentifier(), kDeviceId);
  EXPECT_EQ(first.Result()->ErrorMessage(), "note");
  EXPECT_TRUE(first.Result()->IsSupported());
  const std::string advertisementsClass = platform::android::kNativeAdvertisementsClass;
  EXPECT_EQ(device->CallsOf(advertisementsClass, "setEngineProxyListener").size(), 1u);
  EXPECT_EQ(device->CallsOf(advertisementsClass, "determineAdvertisingInfo").size(), 1u);

  // Without a platform provider the service says so and answers with nothing.
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  // With just the abstract base registered there is no concrete provider to find. The registry has
  // to be in place before the service is built, because the error is expected right after
  // construction.
  registry->Register<Tessarin::Advertisements::AdvertisingIdentifierStatusProvider>(
      "Tessarin.Advertisements.AdvertisingIdentifierStatusProvider").Abstract();
  Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  Tessarin::Advertisements::AdvertisementsService withoutProvider;
  EXPECT_EQ(log.Count(engine::LogType::Error, Tessarin::Advertisements::AdvertisementsService::NoProviderTypeError), 1);
  const auto nothing = withoutProvider.GetAdvertisingIdentifierStatusAsync();
  // Completed at once, with an empty result instead of a fault.
  ASSERT_TRUE(nothing.IsCompleted());
  EXPECT_FALSE(nothing.Result());
}

}  // namespace
