#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::Consent {

// The consent service, its views and the consent-platform adapter, with their nodes.
void RegisterConsentTypes(TypeRegistry& registry);

}  // namespace Tessarin::Consent
