#pragma once

#include <string>
#include <string_view>

#include "framework/core/property_tree.h"

namespace Tessarin::Serialization::Json {

// Compact JSON text of a tree, without any white space: an object's values first, then its
// sub-trees, each in the tree's order; an array's elements in index order. The text is always
// valid JSON: a value of a non-text kind whose text is not of that kind is written as a string
// (a non-finite number as null), with a warning.
std::string GetJsonFromPropertyTree(const PropertyTree& tree);

// The text escaped for use between JSON quotes: backslash and quote get a backslash, the
// usual control characters their short escapes, other control, format and invisible
// characters "\u" and four lower-case hexadecimal digits. Malformed UTF-8 becomes U+FFFD.
std::string Escape(std::string_view text);
void AppendEscaped(std::string& out, std::string_view text);

// The text between double quotes, as it is.
std::string Enquote(std::string_view text);

}  // namespace Tessarin::Serialization::Json
