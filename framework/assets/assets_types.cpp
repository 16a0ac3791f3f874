/*
 * Fills the type registry with the asset service's interface, implementation and configuration
 * nodes, each linked to its bases by C++ type and known by a text name.
 */
#include "framework/assets/assets_types.h"

#include "framework/assets/assets_config_node.h"
#include "framework/assets/assets_service.h"
#include "framework/core/i_frame_host_service.h"
#include "framework/core/service_type_names.h"
#include "framework/utility/type_registry.h"

namespace Tessarin {

void RegisterAssetsTypes(TypeRegistry& registry) {
  using namespace Assets;
  // The text passed with the service key is the name AssetsService is registered under below, so a
  // rename has to touch both.
  registry.Register<IAssetsService>(ServiceTypeNames::AssetsService)
      .Bases<ICoreService>()
      .Interface()
      .ServiceTypeKey(ServiceTypeNames::AssetsServiceKey, "Tessarin.Assets.AssetsService")
      .ServiceInitializationConfiguration(true);
  registry.Register<AssetsModule>("Tessarin.Assets.AssetsModule").Bases<IAssetsService>().Interface().Obsolete();
  registry.Register<AssetsService>("Tessarin.Assets.AssetsService")
      .Bases<CoreService, AssetsModule>()
      .RequiredServices<Engine::IFrameHostService>();
  registry.Register<AssetsConfigNode>("Tessarin.Assets.AssetsConfigNode").Bases<Config::ConfigNode>();
  registry.Register<AssetsConfig>("Tessarin.Assets.AssetsConfig").Bases<AssetsConfigNode>();
}

}  // namespace Tessarin
