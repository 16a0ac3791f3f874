#pragma once

#include <string>
#include <string_view>

namespace FeskTools::Extentions {

class StringExtensions {
 public:
  // Decomposes the UTF-8 text, drops every non-spacing mark and turns the dotless i into i; the
  // result is not recomposed ("Çağrı" gives "Cagri").
  static std::string RemoveDiacritics(std::string_view text);
  // "1st", "22nd", "103rd", "112th": "th" after a last two digits 11, 12 or 13.
  static std::string GetOrdinalSuffix(int num);
};

}  // namespace FeskTools::Extentions
