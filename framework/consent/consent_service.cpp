/*
 * Turns the configured view type names into a priority-sorted list, runs the matching views for an
 * ask, and passes their answers to a store and two events. CreateViewsInfos fills
 * consentViewInfos_ and supportedConsentTypes_ at start, and the asks depend on both.
 * AskForConsentAsync gathers the answers of its views and hands them to ApplyConsentChange in one
 * go; OpenConsentManagementAsync does the same with the answer of its single view. mutex_ guards
 * the store, the view list and the supported types, and is released before a view runs or an event
 * is raised.
 */
#include "framework/consent/consent_service.h"

#include <algorithm>
#include <map>

#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/consent_priority.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::Consent {

namespace {

constexpr const char* kServiceName = "ConsentService";
constexpr const char* kNodeName = "ConsentConfigNode";

// Relies on a result holding either an error or consents, so each path dereferences only the
// optional that is set. A consent without a service identifier leaves the middle field blank.
std::string DescribeResult(ConsentType type, const std::string& viewName, const ConsentViewResult& result) {
  std::string text = std::string(kServiceName) + " AskForConsentAsync for type " + ToString(type) + " using view " +
                     viewName + ". Result is ";
  if (!result.IsSuccess()) return text + "an error: '" + *result.Error() + "'.";
  for (const Consent& consent : *result.Consents()) {
    text += "\n" + ToString(consent.Type()) + " : " + consent.ServiceIdentifier().value_or("") + " : " +
            ToString(consent.Status());
  }
  return text;
}

}  // namespace

// Keeps the single flags, Legal and AdvertisingIdentifier, as the values GetConsents accepts; None
// and All do not stand for one type.
ConsentService::ConsentService() {
  for (const auto& entry : kConsentTypeNames) {
    if (entry.value != ConsentType::None && entry.value != ConsentType::All) consentTypeValues_.push_back(entry.value);
  }
}

// consentViewType is set here, because CreateViewsInfos stores only types it has resolved and
// found creatable.
std::shared_ptr<IConsentView> ConsentService::ConsentViewInfo::CreateInstance() const {
  return Utility::ReflectionUtility::CreateInstance<IConsentView>(*consentViewType);
}

std::string ConsentService::ConsentViewInfo::ViewName() const { return consentViewType->name(); }

ConsentType ConsentService::supportedConsentTypes() const {
  std::lock_guard lock(mutex_);
  return supportedConsentTypes_;
}

// Returns a copy, so an ask can keep iterating across its suspensions even if DeinitializeService
// clears the member meanwhile.
std::vector<ConsentService::ConsentViewInfo> ConsentService::viewInfos() const {
  std::lock_guard lock(mutex_);
  return consentViewInfos_;
}

void ConsentService::InitializeService() {
  const auto config = Config::ConfigTools::LoadConfig();
  configNode_ = config->GetDeserializedPropertyTree<ConsentConfigNode>(ConsentConfigNode::NodeKey);
  if (!config->GetPropertyTree(ConsentConfigNode::NodeKey)) {
    Log::ErrorFormat(NodeMissingError, kNodeName, kServiceName);
    return;
  }
  // The list must exist first: the automatic ask checks its types against supportedConsentTypes_
  // and would otherwise be refused.
  CreateViewsInfos();
  AskForConsentAutomatically();
}

// Stored consents stay, so status reads still answer, while a later ask for Legal or
// AdvertisingIdentifier fails as unsupported.
void ConsentService::DeinitializeService() {
  std::lock_guard lock(mutex_);
  consentViewInfos_.clear();
  supportedConsentTypes_ = ConsentType::None;
}

// Merges entries that name the same view, so an ask creates that view once for all its types:
// entries for Legal (1) and AdvertisingIdentifier (2) under one name become a single info with 3.
// An entry that cannot be resolved is logged and skipped, which leaves its type unsupported unless
// another entry covers it.
void ConsentService::CreateViewsInfos() {
  std::vector<std::pair<std::string, ConsentViewInfo>> byName;
  ConsentType supported = ConsentType::None;
  const TypeInfo* viewBase = Utility::ReflectionUtility::registry()->Find<IConsentView>();
  for (const ConsentTypeViewConfiguration& entry : configNode_->consentTypeViewConfigurations) {
    if (entry.consentViewTypeName.empty()) continue;
    auto known = std::find_if(byName.begin(), byName.end(), [&](const auto& e) { return e.first == entry.consentViewTypeName; });
    if (known == byName.end()) {
      const TypeInfo* type = Utility::ReflectionUtility::GetType(entry.consentViewTypeName);
      if (!type) {
        Log::ErrorFormat(ViewTypeNotFoundError, kServiceName, entry.consentViewTypeName, kNodeName);
        continue;
      }
      // Only a registered consent view is ever created from a configured name.
      if (!viewBase || !viewBase->IsAssignableFrom(*type) || !type->canCreateInstance()) {
        Log::ErrorFormat(NotAConsentViewError, kServiceName, entry.consentViewTypeName, kNodeName);
        continue;
      }
      byName.push_back({entry.consentViewTypeName, ConsentViewInfo{type, ConsentType::None}});
      // push_back may reallocate the vector, so the iterator is taken afresh.
      known = std::prev(byName.end());
    }
    known->second.consentType |= entry.consentType;
    supported |= entry.consentType;
  }
  std::vector<ConsentViewInfo> infos;
  for (auto& [name, info] : byName) infos.push_back(info);
  // A merged view sorts by its earliest type: 3 shares a bit with Legal and so gets index 0. The
  // stable sort keeps configuration order among equals.
  std::stable_sort(infos.begin(), infos.end(), [](const ConsentViewInfo& a, const ConsentViewInfo& b) {
    return ConsentPriority::IndexOf(a.consentType) < ConsentPriority::IndexOf(b.consentType);
  });
  std::lock_guard lock(mutex_);
  consentViewInfos_ = std::move(infos);
  supportedConsentTypes_ = supported;
}

void ConsentService::AskForConsentAutomatically() {
  Log::InfoFormat("{0} {1}", kServiceName, "AskForConsentAutomatically");
  ConsentType automatic = ConsentType::None;
  for (const ConsentTypeViewConfiguration& entry : configNode_->consentTypeViewConfigurations) {
    if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) automatic |= entry.consentType;
  }
  // Runs on by itself; nobody waits for its outcome.
  if (automatic != ConsentType::None) AskForConsentAsync(automatic);
}

Utility::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
  // The ask keeps the service alive until it ends, whatever happens to the host meanwhile.
  const std::shared_ptr<ConsentService> self = shared_from_this();
  std::vector<Consent> collected;
  const ConsentType supported = supportedConsentTypes();
  // Asking for All (3) when only Legal (1) is supported leaves 2, and the whole ask is refused
  // before any view shows.
  const ConsentType unsupported = consentType & ~supported;
  if (unsupported != ConsentType::None) {
    Log::ErrorFormat(UnsupportedTypeError, kServiceName, "AskForConsentAsync", ToString(unsupported),
                     ToString(supported), kNodeName);
    co_return ConsentViewResult(std::string(UnsupportedTypeFailure));
  }
  for (const ConsentViewInfo& info : viewInfos()) {
    // One shared bit is enough, so a view configured for both types runs even when only one of
    // them was asked for.
    if (!Overlaps(info.consentType, consentType)) continue;
    const std::string viewName = info.ViewName();
    Log::InfoFormat("{0} {1} for type {2} using view {3}.", kServiceName, "AskForConsentAsync",
                    ToString(info.consentType), viewName);
    const std::shared_ptr<IConsentView> view = info.CreateInstance();
    const ConsentType viewTypes = view->SupportedConsentTypes();
    // Tests the configured types, not the asked ones: a view configured for 3 that supports only 1
    // leaves 2, and the ask ends before this view shows.
    if ((info.consentType & ~viewTypes) != ConsentType::None) {
      Log::ErrorFormat(ViewMismatchError, kServiceName, "AskForConsentAsync", viewName,
                       ToString(consentType & ~viewTypes), ToString(consentType), kNodeName);
      co_return ConsentViewResult(std::string(ViewMismatchFailure));
    }
    const Utility::Task<ConsentViewResult> shown = view->Show();
    const ConsentViewResult result = co_await shown;
    Log::Info([&] { return DescribeResult(info.consentType, viewName, result); });
    // The first failure ends the ask: later views do not run, and answers already collected are
    // dropped without being applied.
    if (!result.IsSuccess()) co_return ConsentViewResult(*result.Error());
    collected.insert(collected.end(), result.Consents()->begin(), result.Consents()->end());
  }
  ApplyConsentChange(collected);
  co_return ConsentViewResult(std::move(collected));
}

Utility::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
  const std::shared_ptr<ConsentService> self = shared_from_this();
  std::optional<ConsentViewInfo> legal;
  for (const ConsentViewInfo& info : viewInfos()) {
    // Equality, not overlap: a view merged with AdvertisingIdentifier carries 3 and is passed
    // over.
    if (info.consentType == ConsentType::Legal) {
      legal = info;
      break;
    }
  }
  if (!legal) co_return ConsentViewResult(std::string(NoManagementViewFailure));
  const std::shared_ptr<IConsentView> view = legal->CreateInstance();
  const Utility::Task<ConsentViewResult> shown = view->ShowLegalConsentManagement();
  ConsentViewResult result = co_await shown;
  if (result.IsSuccess()) ApplyConsentChange(*result.Consents());
  co_return result;
}

// Stores and announces consent by consent, then raises ConsentChanged once per distinct type when
// the whole answer is stored. Three Legal consents give three ConsentStatusChanged events and one
// ConsentChanged. A consent with no identifier, or an empty one, is announced but not stored.
void ConsentService::ApplyConsentChange(const std::vector<Consent>& consents) {
  std::vector<ConsentType> changedTypes;
  for (const Consent& consent : consents) {
    if (std::find(changedTypes.begin(), changedTypes.end(), consent.Type()) == changedTypes.end()) {
      changedTypes.push_back(consent.Type());
    }
    if (consent.ServiceIdentifier() && !consent.ServiceIdentifier()->empty()) {
      // The lock ends with this block, because a handler of the event below may call GetConsents
      // or GetConsentStatus, which take the same non-recursive mutex.
      std::lock_guard lock(mutex_);
      auto stored = std::find_if(consents_.begin(), consents_.end(), [&](const Consent& c) {
        return c.ServiceIdentifier() == consent.ServiceIdentifier();
      });
      // Replacing in place keeps one entry per identifier, so the first match in GetConsentStatus
      // is also the latest status.
      if (stored != consents_.end()) {
        *stored = consent;
      } else {
        consents_.push_back(consent);
      }
    }
    consentStatusChanged_.Invoke(consent.Type(), consent.ServiceIdentifier(), consent.Status());
  }
  for (ConsentType type : changedTypes) consentChanged_.Invoke(type);
}

std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
  if (std::find(consentTypeValues_.begin(), consentTypeValues_.end(), consentType) == consentTypeValues_.end()) {
    Log::WarningFormat(BitmaskWarning, kServiceName, "GetConsents", "consentType");
    return {};
  }
  // This status comes from the advertising id service at the time of the call, not from consents_,
  // so the answer has exactly one entry, Unknown when that service is absent.
  if (consentType == ConsentType::AdvertisingIdentifier) {
    const auto advertisingId = Core::GetService<AdvertisingId::IAdvertisingIdService>();
    return {Consent(ConsentType::AdvertisingIdentifier,
                    advertisingId ? advertisingId->GetCachedConsentStatus() : ConsentStatus::Unknown)};
  }
  std::vector<Consent> found;
  std::lock_guard lock(mutex_);
  for (const Consent& consent : consents_) {
    if (consent.Type() == consentType) found.push_back(consent);
  }
  return found;
}

ConsentStatus ConsentService::GetConsentStatus(const std::string& serviceId) const {
  std::lock_guard lock(mutex_);
  for (const Consent& consent : consents_) {
    // Stored identifiers are present and not empty, so an empty serviceId gives Unknown.
    if (consent.ServiceIdentifier() == serviceId) return consent.Status();
  }
  return ConsentStatus::Unknown;
}

}  // namespace Tessarin::Consent
