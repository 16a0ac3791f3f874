/*
 * Describes the advertising types to the registry: a full dotted name, the direct bases, and
 * whether the type is an interface or abstract. AdvertisementsService finds its provider by asking
 * for the types that inherit from AdvertisingIdentifierStatusProvider, so the base links given
 * here decide what such a search returns.
 */
#include "framework/advertising_id/advertising_id_types.h"

#include "framework/advertising_id/advertisements_config_node.h"
#include "framework/advertising_id/advertisements_service.h"
#include "framework/advertising_id/advertising_id_config_node.h"
#include "framework/advertising_id/advertising_identifier_consent_view.h"
#include "framework/advertising_id/android_advertising_id_service.h"
#include "framework/advertising_id/android_advertising_identifier_status_provider.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::AdvertisingId {

void RegisterAdvertisingIdTypes(TypeRegistry& registry) {
  // The consent view asks Core for the service by this interface, not by a concrete class.
  registry.Register<IAdvertisingIdService>("Tessarin.AdvertisingId.IAdvertisingIdService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  // Abstract because FetchAdvertisingIdInfo is pure virtual. It is registered all the same, as it
  // links the Android class to IAdvertisingIdService.
  registry.Register<AdvertisingIdService>("Tessarin.AdvertisingId.AdvertisingIdService")
      .Bases<CoreService, IAdvertisingIdService>()
      .Abstract();
  registry.Register<AndroidAdvertisingIdService>("Tessarin.AdvertisingId.AndroidAdvertisingIdService")
      .Bases<AdvertisingIdService>();
  registry.Register<AdvertisingIdentifierConsentView>("Tessarin.AdvertisingId.AdvertisingIdentifierConsentView")
      .Bases<Consent::IConsentView>();
  registry.Register<AdvertisingIdConfigNode>("Tessarin.AdvertisingId.AdvertisingIdConfigNode").Bases<Config::ConfigNode>();

  using namespace Advertisements;
  registry.Register<IAdvertisementsService>("Tessarin.Advertisements.IAdvertisementsService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  registry.Register<AdvertisementsService>("Tessarin.Advertisements.AdvertisementsService")
      .Bases<CoreService, IAdvertisementsService>();
  // Abstract, so it serves as the base to search by and is not itself a candidate for creation.
  registry.Register<AdvertisingIdentifierStatusProvider>("Tessarin.Advertisements.AdvertisingIdentifierStatusProvider")
      .Abstract();
  // The one concrete provider registered here. AdvertisementsService takes the first it finds, so
  // another concrete provider registered ahead of this one would be used in its place.
  registry
      .Register<AndroidAdvertisingIdentifierStatusProvider>(
          "Tessarin.Advertisements.AndroidAdvertisingIdentifierStatusProvider")
      .Bases<AdvertisingIdentifierStatusProvider>();
  registry.Register<AdvertisementsConfigNode>("Tessarin.Advertisements.AdvertisementsConfigNode")
      .Bases<Config::ConfigNode>();
}

}  // namespace Tessarin::AdvertisingId
