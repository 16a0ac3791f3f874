#pragma once

namespace Tessarin {
class TypeRegistry;
}

namespace Halvork {

// Registers the game's framework services (the crash forwarder) with `registry`, after the
// framework's own types; a second call does nothing. The service host finds them there when
// Core is first used, so this runs before that.
void RegisterGameServiceTypes(Tessarin::TypeRegistry& registry);

}  // namespace Halvork
