#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tessarin::Web {

// A form body: fields in the order added, each name and value percent-encoded.
class UrlEncodedPayload {
 public:
  static constexpr const char* ContentType = "application/x-www-form-urlencoded";

  // Appends a field (a repeated name is sent twice); returns the payload for chaining.
  UrlEncodedPayload& Add(std::string name, std::string value);
  // The fields as added, not yet encoded.
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "name=value&..." with every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
  std::string ToString() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace Tessarin::Web
