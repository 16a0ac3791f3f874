#pragma once

namespace Tessarin {

class TypeRegistry;

// The asset service's slot, its former name, the service and its configuration node.
// Registered after the core's service types, which it depends on.
void RegisterAssetsTypes(TypeRegistry& registry);

}  // namespace Tessarin
