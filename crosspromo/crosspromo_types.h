#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::CrossPromo {

// The service's contracts (sources, targets, filters), its configuration node and the filters.
// The registry must hold the framework's types already. Registering twice does nothing.
void RegisterCrossPromoContracts(TypeRegistry& registry);
// The click and impression targets, in the order the service discovers them (after the
// contracts).
void RegisterCrossPromoTargets(TypeRegistry& registry);
// All of the above and the service itself, which the framework's host then creates and
// starts as a core service. Registering twice does nothing.
void RegisterCrossPromoTypes(TypeRegistry& registry);

}  // namespace Tessarin::CrossPromo
