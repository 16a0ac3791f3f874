#pragma once

namespace Tessarin {

class TypeRegistry;

// The service contract (interfaces, bases, their former names) and the remote-configuration
// handler contract with its default handler. A registry the service host discovers from
// needs these before any service type.
void RegisterServiceContractTypes(TypeRegistry& registry);

// The keyed service slots with their keys and defaults, and the framework's own services
// with their dependency attributes.
void RegisterCoreServiceTypes(TypeRegistry& registry);

}  // namespace Tessarin
