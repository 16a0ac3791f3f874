#pragma once

#include <string>
#include <string_view>

namespace Tessarin::Utility {

// Short identifiers counted over the alphabet "0-9A-Za-z": "1", "2", ..., "z", "10", ... up to
// `maximumLength` characters.
class SimpleGuid {
 public:
  static constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  // Starts before "1"; `maximumLength` bounds the identifiers it can count to.
  explicit SimpleGuid(std::size_t maximumLength) : maximumLength_(maximumLength) {}

  // The identifier after the last one; past the longest identifier the length allows, an
  // InvalidOperationException "Unable to create next guid within provided length.".
  std::string Next();
  const std::string& current() const { return current_; }

 private:
  std::size_t maximumLength_;
  std::string current_;
};

}  // namespace Tessarin::Utility
