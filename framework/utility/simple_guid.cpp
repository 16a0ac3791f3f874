/*
 * Counts upward in positional notation with the characters of Alphabet as digits, using the last
 * identifier as the counter.
 */
#include "framework/utility/simple_guid.h"

#include "framework/utility/errors.h"

namespace Tessarin::Utility {

std::string SimpleGuid::Next() {
  std::string next = current_.empty() ? std::string(1, Alphabet[0]) : current_;
  std::size_t at = next.size();
  while (at > 0) {
    const std::size_t digit = Alphabet.find(next[at - 1]);
    if (digit + 1 < Alphabet.size()) {
      next[at - 1] = Alphabet[digit + 1];
      break;
    }
    next[at - 1] = Alphabet[0];
    --at;
  }
  // Every digit wrapped, so the number grows: "zz" became "00" and now "100".
  if (at == 0) next.insert(next.begin(), Alphabet[1]);
  // Thrown before current_ changes, so the last identifier stays.
  if (next.size() > maximumLength_) throw InvalidOperationException("Unable to create next guid within provided length.");
  current_ = next;
  return current_;
}

}  // namespace Tessarin::Utility
