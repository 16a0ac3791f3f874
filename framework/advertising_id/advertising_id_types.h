#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::AdvertisingId {

// The advertising-identifier service with its Android implementation and consent view, and
// the older advertisements service with its provider, with their nodes.
void RegisterAdvertisingIdTypes(TypeRegistry& registry);

}  // namespace Tessarin::AdvertisingId
