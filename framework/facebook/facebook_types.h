#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::Facebook {

// The Facebook bridge and its node.
void RegisterFacebookTypes(TypeRegistry& registry);

}  // namespace Tessarin::Facebook
