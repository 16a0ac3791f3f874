#pragma once

#include <string_view>

namespace engine {

// Orders names as people do: runs of digits compare by their value, so "Level_2" comes
// before "Level_10". Names equal by that rule fall back to plain character order.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace engine
