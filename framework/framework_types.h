#pragma once

namespace Tessarin {

class TypeRegistry;

// Registers the framework's types (names, bases, creation, JSON mapping, service attributes).
// The default registry of ReflectionUtility is filled by it; subsystems above register theirs
// after it, in a fixed order.
void RegisterFrameworkTypes(TypeRegistry& registry);

}  // namespace Tessarin
