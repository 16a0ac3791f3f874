/*
 * Enters the cross-promotion types in the type registry, in five groups: contracts, targets, ads,
 * connector and service. RegisterCrossPromoTypes runs them in that order, so the interfaces are
 * present before the types that name them as bases. Each group first looks for one of its own
 * types and returns if it is found, which makes repeated calls harmless to the registry's
 * contents.
 */
#include "crosspromo/crosspromo_types.h"

#include "crosspromo/ad_server/yarv_config_node.h"
#include "crosspromo/ad_server/yarv_impression_target.h"
#include "crosspromo/ad_server/yarv_waterfall_source.h"
#include "crosspromo/embedded_square/embedded_square.h"
#include "crosspromo/interactive_icons/interactive_icon.h"
#include "crosspromo/more_games/more_games.h"
#include "crosspromo/service/cross_promo_config_node.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/i_ad_filter.h"
#include "crosspromo/service/i_impression_target.h"
#include "crosspromo/service/i_waterfalls_source.h"
#include "crosspromo/service/local_ad_filter.h"
#include "crosspromo/targets/click_target_using_v3_waterfall.h"
#include "crosspromo/targets/default_click_target.h"
#include "crosspromo/targets/default_impression_target.h"
#include "crosspromo/targets/redirect_and_open_store_click_target.h"
#include "crosspromo/webview/banner.h"
#include "crosspromo/webview/interstitial.h"
#include "crosspromo/webview/rewarded.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/assets/i_assets_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/metadata/i_application_metadata_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::CrossPromo {

void RegisterCrossPromoContracts(TypeRegistry& registry) {
  // This one type stands for the whole group, so a type added to the group needs no test of its
  // own. The same holds for the guards in the functions below.
  if (registry.Find<IWaterfallsSource>()) return;
  registry.Register<IWaterfallsSource>("Tessarin.CrossPromo.IWaterfallsSource").Interface();
  registry.Register<IMoreGamesWaterfallSource>("Tessarin.CrossPromo.IMoreGamesWaterfallSource").Interface();
  registry.Register<IImpressionTarget>("Tessarin.CrossPromo.IImpressionTarget").Interface();
  registry.Register<IClickTarget>("Tessarin.CrossPromo.IClickTarget").Interface();
  registry.Register<IAdFilter>("Tessarin.CrossPromo.IAdFilter").Interface();
  registry.Register<LocalAdFilter>("Tessarin.CrossPromo.LocalAdFilter").Bases<IAdFilter>();
  registry.Register<EditorAdFilter>("Tessarin.CrossPromo.EditorAdFilter").Bases<IAdFilter>();
  // Config::ConfigNode is named as a base here but is not registered by this group.
  registry.Register<CrossPromoConfigNode>("Tessarin.CrossPromo.CrossPromoConfigNode").Bases<Config::ConfigNode>();
  registry.Register<IAd>("Tessarin.CrossPromo.IAd").Interface();
}

// The base IAd comes from RegisterCrossPromoContracts; calling this function alone does not add
// it.
void RegisterCrossPromoAds(TypeRegistry& registry) {
  if (registry.Find<Banner>()) return;
  registry.Register<Banner>(Banner::FullName).Bases<IAd>();
  registry.Register<Interstitial>(Interstitial::FullName).Bases<IAd>();
  registry.Register<Rewarded>(Rewarded::FullName).Bases<IAd>();
  registry.Register<EmbeddedSquare>("Tessarin.CrossPromo.EmbeddedSquare").Bases<IAd>();
  registry.Register<InteractiveIcon>("Tessarin.CrossPromo.InteractiveIcon").Bases<IAd>();
  registry.Register<MoreGames>("Tessarin.CrossPromo.MoreGames").Bases<IAd>();
}

void RegisterCrossPromoTargets(TypeRegistry& registry) {
  if (registry.Find<DefaultImpressionTarget>()) return;
  registry.Register<DefaultImpressionTarget>("Tessarin.CrossPromo.DefaultImpressionTarget").Bases<IImpressionTarget>();
  registry.Register<ClickTargetUsingV3Waterfall>("Tessarin.CrossPromo.ClickTargetUsingV3Waterfall")
      .Bases<IClickTarget>();
  registry.Register<RedirectAndOpenStoreClickTarget>("Tessarin.CrossPromo.RedirectAndOpenStoreClickTarget")
      .Bases<IClickTarget>();
  registry.Register<DefaultClickTarget>("Tessarin.CrossPromo.DefaultClickTarget").Bases<IClickTarget>();
  // The ad-server impression target is registered with the other targets and not in
  // RegisterCrossPromoConnector, so calling only the connector function leaves it out.
  registry.Register<Yarv::YarvImpressionTarget>(Yarv::YarvImpressionTarget::FullName).Bases<IImpressionTarget>();
}

void RegisterCrossPromoConnector(TypeRegistry& registry) {
  if (registry.Find<Yarv::YarvWaterfallSource>()) return;
  // This is the type's registry name. It differs from YarvConfigNode::NodeKey, "CrossPromo.Yarv",
  // which is the key the connector uses to read its settings, so changing one does not change the
  // other.
  registry.Register<Yarv::YarvConfigNode>("Tessarin.CrossPromo.Yarv.YarvConfigNode").Bases<Config::ConfigNode>();
  registry.Register<Yarv::YarvWaterfallSource>(Yarv::YarvWaterfallSource::FullName).Bases<IWaterfallsSource>();
}

// Contracts go first because the targets, ads and connector source derive from interfaces
// registered there. A new group that uses those interfaces as bases belongs after that call.
void RegisterCrossPromoTypes(TypeRegistry& registry) {
  RegisterCrossPromoContracts(registry);
  RegisterCrossPromoTargets(registry);
  RegisterCrossPromoAds(registry);
  RegisterCrossPromoConnector(registry);
  RegisterCrossPromoService(registry);
}

void RegisterCrossPromoService(TypeRegistry& registry) {
  if (registry.Find<CrossPromoService>()) return;
  // Only the assets service is listed as required. Consent, advertising identifier and metadata
  // are listed for order alone, which fits the connector's own null checks on those three
  // services: it reads the cached consent status and the app id once, during its Initialize, so
  // they should be ready by then if present.
  registry.Register<CrossPromoService>(CrossPromoService::FullName)
      .Bases<ICoreService>()
      .RequiredServices<Assets::IAssetsService>()
      .InitializeAfterServices<Consent::IConsentService, AdvertisingId::IAdvertisingIdService,
                               Metadata::IApplicationMetadataService>()
      .ServiceInitializationConfiguration(false);
}

}  // namespace Tessarin::CrossPromo
