#pragma once

#include <string_view>

namespace Tessarin::CrossPromo {

// The event data of the web-view pages read as a boolean: "true" or "false" in any letter
// case, blanks around it ignored; anything else (also "1" and an empty text) is false.
bool ParseLenientBoolean(std::string_view text);

}  // namespace Tessarin::CrossPromo
