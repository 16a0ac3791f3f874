#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::Metadata {

// The application-metadata service and its node.
void RegisterMetadataTypes(TypeRegistry& registry);

}  // namespace Tessarin::Metadata
