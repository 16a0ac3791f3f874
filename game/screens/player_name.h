#pragma once

#include <string>
#include <string_view>

// The player's name as the ranking stores and shows it.
namespace PlayerName {

inline constexpr std::size_t kMaxCharacters = 24;

// At most 24 characters, control characters and broken UTF-8 dropped.
std::string Clean(std::string_view typed);

}  // namespace PlayerName
