/*
 * Adds the revenue of each ad impression to a stored lifetime total, reports to analytics services
 * as the total passes fixed floors, and uploads the impression to the revenue server.
 * TrackImpression reports first, then stores the total with the queued impression and starts
 * SendImpressions. That coroutine works from the front of the queue, and Deliver removes an entry
 * once the server has answered, so undelivered ones wait for a later try or the next start.
 * Initialize has to run first, as it loads the total and the queue that TrackImpression builds on.
 */
#include "sdk/revenue/ad_impression_tracker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "framework/core/core.h"
#include "framework/core/main_thread_continuation.h"
#include "framework/facebook/i_facebook_service.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/firebase/i_firebase_service.h"
#include "platform/net/http_client.h"
#include "platform/storage/key_value_store.h"
#include "platform/vendors/appsflyer/apps_flyer_sdk.h"
#include "sdk/facade/vexta.h"
#include "sdk/revenue/revenue_server_answer.h"

namespace Vexta {

using Tessarin::Firebase::IFirebaseRemoteConfigService;
using Tessarin::Firebase::RemoteParameters;

namespace {

constexpr const char* kFacebookImpressionEvent = "AdImpression";
constexpr const char* kFacebookCurrencyParameter = "fb_currency";
constexpr const char* kCurrency = "USD";
constexpr float kFacebookPurchase = 0.1f;
constexpr const char* kUploadFailedWarning = "AdImpressionTracker :: SendingImpressionData :: no delivery (";

// The answer to one upload, handed from the HTTP worker to the upload sequence.
struct UploadAnswer {
  // Setting the flag last publishes the response: a thread that reads true also sees the finished
  // response, so no lock is needed.
  std::atomic<bool> arrived{false};
  platform::HttpResponse response;  // written before `arrived`, read after it
};

// Made outside the sequence: a lambda made inside a co_await expression is not kept safely by
// the compiler this project builds with.
engine::detail::WaitAwaitable Arrived(const std::shared_ptr<UploadAnswer>& answer) {
  return engine::WaitUntil([answer] { return answer->arrived.load(); });
}

std::string UnixSecondsText() {
  const auto now = engine::Clock::Current()->UtcNow();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

bool IsHttps(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  return address.size() > kScheme.size() &&
         std::equal(kScheme.begin(), kScheme.end(), address.begin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// A NaN added to the total would stay there and make comparisons with the floors false; a negative
// amount would lower the total. Zero is accepted.
bool UsableRevenue(double revenue) { return std::isfinite(revenue) && revenue >= 0; }

std::shared_ptr<IFirebaseRemoteConfigService> RemoteConfig() { return Core::GetService<IFirebaseRemoteConfigService>(); }

bool RemoteConfigLoaded() {
  const auto remote = RemoteConfig();
  return remote && remote->IsRemoteConfigLoaded();
}

std::string AdSource() {
  return platform::KeyValueStore::Default().GetString(AdImpressionTracker::AdSourceKey, AdImpressionTracker::UnknownSource);
}

// Bytes that are not valid UTF-8 become replacement characters; with the default handler dump
// would throw in the middle of an upload.
std::string Dumped(const nlohmann::json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

// The position in the last list matters: FacebookFloors compares it with MaxFbEventFloor, so a
// floor inserted near the front changes which floors log a purchase.
AdImpressionTracker::AdImpressionTracker()
    : impressionList_(platform::KeyValueStore::Default()),
      revenueFloors_({0, 0.1, 0.2, 0.3, 0.4, 0.5, 1, 2}, RevenueFloors::Reach::Above),
      revenueAppsFlyerFloors_({0, 0.3, 0.4, 0.5, 0.7, 1, 2}, RevenueFloors::Reach::Above),
      fbImpressionFloors_({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 10, 20, 50},
                          RevenueFloors::Reach::AtLeast) {}

AdImpressionTracker::~AdImpressionTracker() = default;

// ---- start -----------------------------------------------------------------------------------

void AdImpressionTracker::Initialize() {
  const engine::Ref<AdImpressionTracker> self(this);
  coreInitialized_ = Core::InitializationSucceeded().Subscribe([self] {
    Tessarin::ContinueOnMainThread([self] {
      if (self) self->BindRemoteConfig();
    });
  });
  coreWillDeinitialize_ = Core::WillDeinitialize().Subscribe([self] {
    Tessarin::ContinueOnMainThread([self] {
      if (self) self->UnbindRemoteConfig();
    });
  });
  // A core that is already initialized may not announce it again, so the binding is made now; if
  // it is made twice, the second subscription replaces the first.
  if (Core::IsInitialized()) BindRemoteConfig();

  // The floors start from the loaded total and sending needs the loaded queue, so each load comes
  // before its users.
  LoadLifetimeRevenue();
  revenueFloors_.Start(lifetimeRevenue_);
  revenueAppsFlyerFloors_.Start(lifetimeRevenue_);
  fbImpressionFloors_.Start(lifetimeRevenue_);
  impressionList_.Load();
  StartSending();
}

void AdImpressionTracker::BindRemoteConfig() {
  const auto remote = RemoteConfig();
  if (!remote) return;
  if (remote->IsRemoteConfigLoaded()) GetConfiguration(remote->RemoteConfig());
  remoteLoads_ = remote->RemoteConfigLoadingSucceeded().Subscribe(
      [self = engine::Ref<AdImpressionTracker>(this)](const RemoteParameters& parameters) {
        if (self) self->GetConfiguration(parameters);
      });
}

void AdImpressionTracker::UnbindRemoteConfig() { remoteLoads_.Reset(); }

void AdImpressionTracker::GetConfiguration(const RemoteParameters& config) { sources_.Read(config); }

void AdImpressionTracker::LoadLifetimeRevenue() {
  lifetimeRevenue_ = 0;
  platform::KeyValueStore& store = platform::KeyValueStore::Default();
  if (!store.HasKey(LifetimeRevenueKey)) return;
  const std::string text = store.GetString(LifetimeRevenueKey);
  // Text that does not parse counts as 0 without a warning; a stored negative number is logged and
  // also leaves the total at 0.
  const double stored = ParseNumberOr(text, 0);
  if (!UsableRevenue(stored)) {
    engine::Debug::LogWarning(BadStoredRevenueWarning + text);
    return;
  }
  lifetimeRevenue_ = stored;
}

// ---- one impression --------------------------------------------------------------------------

void AdImpressionTracker::TrackImpression(const nlohmann::json& impressionDict, const std::string& adMediation,
                                          std::optional<double> revenue) {
  // Only an object can take the named fields that UploadEntry adds.
  if (!impressionDict.is_object()) return;
  if (revenue && !UsableRevenue(*revenue)) {
    engine::Debug::LogWarning(BadRevenueWarning + InvariantNumberText(*revenue));
    // The impression is still stored and uploaded; only its amount is ignored.
    revenue.reset();
  }
  if (revenue) SendFacebookImpression(*revenue);
  // LifetimeFloors adds the revenue, so it must run before FacebookFloors and before the total is
  // stored.
  LifetimeFloors(revenue);
  FacebookFloors();

  // The total and the impression are stored together: a kill keeps both or neither.
  platform::KeyValueStore& store = platform::KeyValueStore::Default();
  platform::KeyValueStore::Batch batch(store);
  store.SetString(LifetimeRevenueKey, InvariantNumberText(lifetimeRevenue_));
  impressionList_.Append(UploadEntry(impressionDict, adMediation));
  batch.Commit();
  StartSending();
}

void AdImpressionTracker::SendFacebookImpression(double revenue) {
  if (!RemoteConfigLoaded() || !VEXTA::IsOn(SdkParameters::FbTrackingAdImpression)) return;
  const auto facebook = Core::GetService<Tessarin::Facebook::IFacebookService>();
  if (!facebook || !facebook->IsSdkInitialized()) return;
  engine::Debug::Log(FacebookImpressionLog + InvariantNumberText(revenue));
  facebook->LogEvent(kFacebookImpressionEvent, static_cast<float>(revenue),
                     {{kFacebookCurrencyParameter, std::string(kCurrency)}});
}

void AdImpressionTracker::LifetimeFloors(std::optional<double> revenue) {
  // A total of 0.25 and a revenue of 0.1 give 0.35, which passes the 0.3 floor; without revenue
  // the total stays as it was.
  if (revenue) lifetimeRevenue_ += *revenue;
  const auto firebase = Core::GetService<Tessarin::Firebase::IFirebaseService>();
  revenueFloors_.Advance(lifetimeRevenue_, [&](int, double floor) {
    if (firebase) firebase->LogEventOnce(OverFloorEventName(floor));
  });
  const std::string source = AdSource();
  revenueAppsFlyerFloors_.Advance(lifetimeRevenue_, [&](int, double floor) {
    if (VEXTA::IsOn(SdkParameters::AfTrackingImpression) && sources_.IsAppsFlyerAllowed(source)) {
      platform::vendors::AppsFlyerSdk::Current().sendEvent(OverFloorEventName(floor), {});
    }
  });
}

void AdImpressionTracker::FacebookFloors() {
  // Leaving before Advance keeps these floors where they are, so a later impression in this run
  // can still report them once the configuration has loaded.
  if (!RemoteConfigLoaded()) return;
  const auto facebook = Core::GetService<Tessarin::Facebook::IFacebookService>();
  const std::string source = AdSource();
  fbImpressionFloors_.Advance(lifetimeRevenue_, [&](int index, double floor) {
    if (sources_.IsFacebookAllowed(source) && facebook) facebook->LogEvent(FacebookFloorEventName(floor));
    // The purchases stand for the first dollar only and do not depend on the source lists.
    if (index < MaxFbEventFloor && VEXTA::IsOn(SdkParameters::FbTrackingImpression) && facebook &&
        facebook->IsSdkInitialized()) {
      facebook->LogPurchase(kFacebookPurchase, kCurrency);
      engine::Debug::Log(FacebookPurchaseLog);
    }
  });
}

nlohmann::json AdImpressionTracker::UploadEntry(const nlohmann::json& impressionDict,
                                                const std::string& adMediation) const {
  nlohmann::json entry = impressionDict;
  const std::string now = UnixSecondsText();
  // Fields of the same name in the impression are overwritten. event_timestamp keeps this moment,
  // while SendImpressions renews request_timestamp at each try.
  entry["ad_mediation"] = adMediation;
  entry["app_id"] = VEXTA::GetLocalParameter(SdkParameters::AppId.key);
  entry["appsflyer_id"] = platform::vendors::AppsFlyerSdk::Current().getAppsFlyerId();
  entry["server_version"] = ServerVersion;
  entry["event_timestamp"] = now;
  entry["request_timestamp"] = now;
  return entry;
}

// ---- upload ----------------------------------------------------------------------------------

double AdImpressionTracker::UploadWaitSeconds(int failCount) {
  // The wait is the cube of the failures in a row, so 1, 2 and 3 failures give 1, 8 and 27 s
  // unless MaxUploadWaitSeconds is lower. The product is taken in double because a 32-bit int
  // would overflow from 1291 failures on.
  const double n = std::max(failCount, 0);
  return std::min(n * n * n, MaxUploadWaitSeconds);
}

void AdImpressionTracker::StartSending() {
  // One sequence runs at a time; impressions added meanwhile are taken up by its loop.
  if (!impressionSending_ && !impressionList_.empty()) StartCoroutine(SendImpressions());
}

engine::Coroutine AdImpressionTracker::SendImpressions() {
  impressionSending_ = true;
  while (!impressionList_.empty()) {
    if (!IsHttps(server.baseAddress)) {
      // The queue is kept and the error logged once; the next impression starts the check again.
      if (!std::exchange(insecureReported_, true)) engine::Debug::LogError(InsecureServerError);
      break;
    }
    PendingImpressions::Entry& entry = impressionList_.front();
    // `entry` is used only before the waits, as TrackImpression may append to the list during
    // them; afterwards the number identifies the entry.
    const int number = entry.number;
    entry.impression["request_timestamp"] = UnixSecondsText();
    const bool mopub = entry.impression.value("ad_mediation", nlohmann::json()) == MoPubMediation;
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = server.baseAddress + (mopub ? MoPubServerApi : IronSourceServerApi) + ServerVersion;
    request.headers.Add("Content-Type", "application/json");
    request.body = Dumped(entry.impression);
    request.timeout = server.requestTimeout;
    if (!client_) {
      // With redirects off, the https check above holds for the address that gets the body.
      client_ = std::make_unique<platform::HttpClient>(platform::HttpClientOptions{.followRedirects = false});
    }
    const auto answer = std::make_shared<UploadAnswer>();
    platform::HttpRequestHandle sending = client_->Start(std::move(request), [answer](platform::HttpResponse response) {
      answer->response = std::move(response);
      answer->arrived = true;
    });
    co_await Arrived(answer);
    if (OutcomeOf(answer->response) == UploadOutcome::Failed) {
      ++failCount_;
      const double wait = UploadWaitSeconds(failCount_);
      const platform::HttpResponse& response = answer->response;
      engine::Debug::LogWarning(kUploadFailedWarning +
                                (response.completed() ? "status " + std::to_string(response.status) : response.error) +
                                "); next try in " + InvariantNumberText(wait) + " s");
      co_await engine::WaitForSeconds(static_cast<float>(wait));
      // The same entry is sent again from the top of the loop, with a new request time and a new
      // address check.
      continue;
    }
    failCount_ = 0;
    Deliver(answer->response, number);
  }
  // Both ways out of the loop reach this line; if the flag stayed true, StartSending would start
  // nothing again.
  impressionSending_ = false;
}

void AdImpressionTracker::Deliver(const platform::HttpResponse& response, int entry) {
  const RevenueServerAnswer answer = RevenueServerAnswer::Parse(response.body);
  if (OutcomeOf(response) == UploadOutcome::Refused) {
    engine::Debug::LogError(RefusedLog + std::to_string(response.status) + " " + answer.message);
  } else if (response.status == 204 || answer.kind == RevenueServerAnswer::Kind::Ok) {
    // 204 is a success that carries no answer.
    engine::Debug::Log(UploadOkLog);
  } else if (answer.kind == RevenueServerAnswer::Kind::ServerError) {
    engine::Debug::LogError(ServerErrorLog + answer.message);
  } else {
    engine::Debug::LogError(UnreadableAnswerLog + answer.message);
  }
  // Every answer that gets here removes the entry, even a refusal or a server error, so one bad
  // impression cannot block those behind it.
  impressionList_.RemoveFirst(entry);
}

}  // namespace Vexta
