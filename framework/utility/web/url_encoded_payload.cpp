/*
 * Turns name and value pairs into a form body. Fields are stored raw and encoded only when
 * ToString runs, so a repeated name stays as a separate pair.
 */
#include "framework/utility/web/url_encoded_payload.h"

namespace Tessarin::Web {

namespace {

std::string Encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Without the cast, a byte from 0x80 up could be negative and index outside kHex. Each byte is
    // escaped alone: "é" in UTF-8 (C3 A9) becomes "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

UrlEncodedPayload& UrlEncodedPayload::Add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
  return *this;
}

std::string UrlEncodedPayload::ToString() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) out += '&';
    out += Encoded(name) + "=" + Encoded(value);
  }
  return out;
}

}  // namespace Tessarin::Web
