#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::CrossPromo {

// The service's contracts (sources, targets, filters), its configuration node, the filters and
// the ad classes it hands out.
// The registry must hold the framework's types already. Registering twice does nothing.
void RegisterCrossPromoContracts(TypeRegistry& registry);
// The click and impression targets, in the order the service discovers them (after the
// contracts).
void RegisterCrossPromoTargets(TypeRegistry& registry);
// The service itself, which the framework's host then creates and starts as a core service
// (after the contracts).
void RegisterCrossPromoService(TypeRegistry& registry);
// All of the above. Registering twice does nothing.
void RegisterCrossPromoTypes(TypeRegistry& registry);

}  // namespace Tessarin::CrossPromo
