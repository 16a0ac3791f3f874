/*
 * Swaps a leading http scheme for https by comparing the address's first seven characters,
 * lowercased, with the plain prefix.
 */
#include "crosspromo/service/https_address.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Tessarin::CrossPromo {

std::string WithHttps(const std::string& url) {
  constexpr std::string_view kPlain = "http://";
  // The size check must come first, because std::equal reads seven characters of url.
  const bool plain = url.size() >= kPlain.size() &&
                     std::equal(kPlain.begin(), kPlain.end(), url.begin(), [](char a, char b) {
                       return a == std::tolower(static_cast<unsigned char>(b));
                     });
  return plain ? "https://" + url.substr(kPlain.size()) : url;
}

}  // namespace Tessarin::CrossPromo
