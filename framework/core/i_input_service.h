#pragma once

#include "framework/core/core_service_contract.h"

namespace Tessarin::Input {

// Makes sure the engine's UI event system exists for the whole run.
class IInputService : public virtual ICoreService {};

}  // namespace Tessarin::Input
