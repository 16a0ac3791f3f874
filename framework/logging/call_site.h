#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace Tessarin::FilteredLogger {

// The dotted full name "Namespace.Class.Method" of the function a compiler signature names
// (as std::source_location::function_name() gives it): the return type, parameters and
// qualifiers are dropped, template arguments are dropped from each part, a lambda stands for
// the function it is written in, and anonymous namespaces are skipped. Empty when the
// signature names no function.
std::string CategoryNameFromSignature(std::string_view signature);

// The same for a call site, parsed once per function and kept for the process.
const std::string& CategoryNameOf(const std::source_location& site);

}  // namespace Tessarin::FilteredLogger
