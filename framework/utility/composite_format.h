#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Tessarin {

// Fills a composite format: "{0}", "{1}", ... stand for the arguments (an alignment or format
// specifier after the index, as in "{0,5:N2}", is ignored), "{{" and "}}" for single braces.
// `argument(i)` is called only for the indexes the format names. A malformed format (an
// unmatched brace, a missing or out-of-range index) gives the format text unchanged.
std::string FormatComposite(std::string_view format, std::size_t argumentCount,
                            const std::function<std::string(std::size_t)>& argument);

}  // namespace Tessarin
