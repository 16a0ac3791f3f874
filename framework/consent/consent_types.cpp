/*
 * Enters the consent contracts, implementations and config nodes into the type registry under
 * fixed names, with the base types that lookups depend on.
 */
#include "framework/consent/consent_types.h"

#include "framework/consent/android_usercentrics_native_proxy_wrapper.h"
#include "framework/consent/consent_config_node.h"
#include "framework/consent/consent_service.h"
#include "framework/consent/usercentrics_config_node.h"
#include "framework/consent/usercentrics_consent_view.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::Consent {

void RegisterConsentTypes(TypeRegistry& registry) {
  registry.Register<IConsentService>("Tessarin.Consent.IConsentService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  // The empty list names no required service: ConsentService looks up the advertising id service
  // only when GetConsents needs it and copes with its absence.
  registry.Register<ConsentService>("Tessarin.Consent.ConsentService")
      .Bases<CoreService, IConsentService>()
      .RequiredServices(std::vector<std::string>{});
  registry.Register<IConsentView>("Tessarin.Consent.IConsentView").Interface();
  // The IConsentView base matters: CreateViewsInfos rejects a configured type that is not
  // assignable to it.
  registry.Register<UsercentricsConsentView>("Tessarin.Consent.UsercentricsConsentView").Bases<IConsentView>();
  registry.Register<UsercentricsNativeProxyWrapper>("Tessarin.Consent.UsercentricsNativeProxyWrapper").Abstract();
  // UsercentricsConsentView asks for the first implementation of the abstract wrapper, and this is
  // the one registered here.
  registry.Register<AndroidUsercentricsNativeProxyWrapper>("Tessarin.Consent.AndroidUsercentricsNativeProxyWrapper")
      .Bases<UsercentricsNativeProxyWrapper>();
  registry.Register<ConsentConfigNode>("Tessarin.Consent.ConsentConfigNode").Bases<Config::ConfigNode>();
  registry.Register<UsercentricsConfigNode>("Tessarin.Consent.UsercentricsConfigNode").Bases<Config::ConfigNode>();
}

}  // namespace Tessarin::Consent
