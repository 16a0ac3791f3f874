/*
 * Stores header fields in a plain list, looks them up by a linear scan and checks whether a field
 * can be sent.
 */
#include "platform/net/http_headers.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Names of different length are unequal. The unsigned parameters matter: std::tolower is
  // undefined for negative char values.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The characters RFC 9110 allows in a field name.
bool IsTokenChar(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) !=
                                std::string_view::npos;
}

}  // namespace

void HttpHeaders::Add(std::string name, std::string value) {
  entries_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  // After adding "A: 1" and "a: 2", Get("a") gives "1".
  for (const auto& [key, value] : entries_) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

bool HttpHeaders::Has(std::string_view name) const { return Get(name).has_value(); }

bool HttpHeaders::IsSendable(std::string_view name, std::string_view value) {
  if (name.empty() || !std::ranges::all_of(name, [](char c) { return IsTokenChar(c); })) return false;
  // The explicit length 3 keeps the NUL in the search set. An empty value passes.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace platform
