#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexta::Utils {

// The pieces of `text` between the separators, without the empty ones.
std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator);
// The pieces of `text` between occurrences of `separator`, empty ones included; an empty
// separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// At most `count` pieces: the last one holds the rest of the text, separators included. A count
// below 1 gives no pieces.
std::vector<std::string> Split(std::string_view text, char separator, int count);

}  // namespace Vexta::Utils
