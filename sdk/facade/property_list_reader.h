#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Vexta {

// Reads the XML form of a property list into its root dictionary, each value as text:
// strings as written, integers in decimal, reals in their shortest invariant form ("2.5",
// "6"), booleans as "TRUE" or "FALSE", dates and data as written. Nested arrays and
// dictionaries, and malformed numbers, are left out with a warning.
class PropertyListReader {
 public:
  using Dictionary = std::map<std::string, std::string>;

  // The root dictionary; none when the text is not a property list or its root is not a
  // dictionary (a warning says why). A key given twice keeps its last value.
  static std::optional<Dictionary> ReadRootDictionary(std::string_view xml);
};

}  // namespace Vexta
