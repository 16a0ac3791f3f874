#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::Firebase {

// Analytics, remote configuration with its handler, and crash reports, with their Android
// implementations and nodes.
void RegisterFirebaseTypes(TypeRegistry& registry);

}  // namespace Tessarin::Firebase
