#pragma once

#include <string>

namespace Tessarin::Utility {

// A new random (version 4) GUID in its usual text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuidText();

}  // namespace Tessarin::Utility
