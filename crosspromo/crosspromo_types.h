#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::CrossPromo {

// The service's contracts (sources, targets, filters, IAd), its configuration node and the
// filters. The registry must hold the framework's types already. Registering twice does
// nothing.
void RegisterCrossPromoContracts(TypeRegistry& registry);
// The ad classes, by the names the service's typed accessors look for (after the contracts).
void RegisterCrossPromoAds(TypeRegistry& registry);
// The click and impression targets (the connector's among them), in the order the service
// discovers them (after the contracts).
void RegisterCrossPromoTargets(TypeRegistry& registry);
// The ad-server connector's waterfall source and configuration node (after the contracts).
void RegisterCrossPromoConnector(TypeRegistry& registry);
// The service itself, which the framework's host then creates and starts as a core service
// (after the contracts).
void RegisterCrossPromoService(TypeRegistry& registry);
// All of the above. Registering twice does nothing.
void RegisterCrossPromoTypes(TypeRegistry& registry);

}  // namespace Tessarin::CrossPromo
