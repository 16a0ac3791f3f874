/*
 * Adds the Facebook service, its interface and its configuration node to the type registry under
 * fixed names, and has the service initialise after the consent service, because its SDK start and
 * privacy switches depend on the consents.
 */
#include "framework/facebook/facebook_types.h"

#include "framework/consent/i_consent_service.h"
#include "framework/facebook/facebook_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::Facebook {

void RegisterFacebookTypes(TypeRegistry& registry) {
  registry.Register<IFacebookService>("Tessarin.Facebook.IFacebookService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  registry.Register<FacebookService>("Tessarin.Facebook.FacebookService")
      .Bases<CoreService, IFacebookService>()
      .InitializeAfterServices<Consent::IConsentService>();
  registry.Register<FacebookConfigNode>("Tessarin.Facebook.FacebookConfigNode").Bases<Config::ConfigNode>();
}

}  // namespace Tessarin::Facebook
