/*
 * Registers the metadata service, its interface and its configuration node with the type registry,
 * each under its full name and with its base types.
 */
#include "framework/metadata/metadata_types.h"

#include "framework/metadata/application_metadata_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::Metadata {

void RegisterMetadataTypes(TypeRegistry& registry) {
  registry.Register<IApplicationMetadataService>("Tessarin.Metadata.IApplicationMetadataService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType();
  // The list of required services is passed explicitly and is empty.
  registry.Register<ApplicationMetadataService>("Tessarin.Metadata.ApplicationMetadataService")
      .Bases<CoreService, IApplicationMetadataService>()
      .RequiredServices(std::vector<std::string>{});
  registry.Register<ApplicationMetadataConfigNode>("Tessarin.Metadata.ApplicationMetadataConfigNode")
      .Bases<Config::ConfigNode>();
}

}  // namespace Tessarin::Metadata
