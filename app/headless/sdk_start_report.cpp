/*
 * Turns the SDK's start-up signals into timed lines: the constructor subscribes to the core,
 * attribution and ads events, and Note stamps, keeps and prints each step. The services are looked
 * up only once the core is initialized, at once or from its success event. The handlers hold
 * `this`, so the object must stay in place while its subscriptions live.
 */
#include "app/headless/sdk_start_report.h"

#include <cstdio>

#include "engine/core/time.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "platform/storage/key_value_store.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/facade/sdk_consent_handler.h"
#include "sdk/facade/vexta.h"

namespace headless {

using Tessarin::Consent::ConsentStatus;
using Vexta::VEXTA;

SdkStartReport::SdkStartReport(std::function<void(const std::string&)> print)
    : print_(std::move(print)), startedAt_(engine::Time::realtimeSinceStartup()) {
  // The game's start has set Core up; asking it earlier would set it up before the game could
  // register its services.
  if (Core::IsInitialized()) {
    // Here the time reads about 0.0 s, however long ago the core came up.
    Note("core initialized");
    FollowServices();
  } else {
    subscriptions_.push_back(Core::InitializationSucceeded().Subscribe([this] {
      Note("core initialized");
      FollowServices();
    }));
  }
  subscriptions_.push_back(VEXTA::ReceivedConversionData().Subscribe([this](const VEXTA::ConversionDataMap&) {
    // The source comes from the stored key, not from the event's data; without a stored value it
    // is UnknownSource.
    const std::string source = platform::KeyValueStore::Default().GetString(Vexta::AppsFlyerProvider::AdSourceKey,
                                                                            Vexta::AppsFlyerProvider::UnknownSource);
    Note("attribution result: " + source);
  }));
  subscriptions_.push_back(VEXTA::InitializationStartEvent().Subscribe([this] { Note("ads started"); }));
}

void SdkStartReport::FollowServices() {
  if (const auto consent = Core::GetService<Tessarin::Consent::IConsentService>()) {
    subscriptions_.push_back(consent->ConsentChanged().Subscribe([this](Tessarin::Consent::ConsentType) {
      // Tests and marks in one step, so later consent changes add no line.
      if (std::exchange(consentNoted_, true)) return;
      const ConsentStatus attribution = Vexta::SdkConsentHandler::StatusOf(VEXTA::AttributionConsentTemplate);
      Note("consent decided: attribution " + Tessarin::Consent::ToString(attribution));
    }));
  }
  if (const auto remote = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>()) {
    subscriptions_.push_back(remote->RemoteConfigLoadingSucceeded().Subscribe([this](const auto&) {
      // Shares its flag with the failure below: a load that succeeds after a noted failure adds
      // nothing.
      if (!std::exchange(remoteNoted_, true)) Note("remote configuration loaded");
    }));
    subscriptions_.push_back(remote->RemoteConfigLoadingFailed().Subscribe([this] {
      if (!std::exchange(remoteNoted_, true)) Note("remote configuration failed");
    }));
  }
}

void SdkStartReport::Note(const std::string& step) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, " (%.1f s)", engine::Time::realtimeSinceStartup() - startedAt_);
  lines_.push_back("sdk: " + step + seconds);
  if (print_) print_(lines_.back());
}

}  // namespace headless
