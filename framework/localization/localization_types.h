#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Tessarin::Localization {

// The localization service with its slot, former names and configuration nodes.
void RegisterLocalizationTypes(TypeRegistry& registry);

}  // namespace Tessarin::Localization
