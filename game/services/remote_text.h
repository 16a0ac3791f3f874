#pragma once

#include <string>
#include <string_view>

namespace Halvork {

// The value with blanks (spaces, tabs, line breaks) around it removed.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters upper-cased; other bytes kept.
std::string ToUpperAscii(std::string_view text);

}  // namespace Halvork
