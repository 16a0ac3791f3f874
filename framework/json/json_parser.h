#pragma once

#include <string_view>

#include "framework/core/property_tree.h"

namespace Tessarin::Serialization::Json {

// Reads a JSON object or array into a tree in one pass. Values keep their exact text and kind
// (a number keeps its lexeme); arrays become trees with a sequential layout keyed "0", "1", ...
// The reader is lenient where no meaning is lost: keys may be unquoted, and an unquoted value
// that is neither true, false, null nor a number is logged as an error and kept as a string.
// A later duplicate key replaces an earlier one. Errors, and nesting deeper than 512 levels,
// throw InvalidJsonFormatException.
PropertyTree ParseJsonToPropertyTree(std::string_view text);

// Whether `text` is a JSON number lexeme.
bool IsJsonNumber(std::string_view text);

}  // namespace Tessarin::Serialization::Json
