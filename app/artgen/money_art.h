#pragma once

#include <filesystem>

namespace artgen {

// The faces of every bill and coin (of the normal and the crypto money) and of every coupon
// pickup, under `content`.
void DrawMoney(const std::filesystem::path& content);

}  // namespace artgen
