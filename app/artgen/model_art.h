#pragma once

#include <filesystem>

namespace artgen {

// The pictures of what the content names by a model: each catalogue item, each piggy-bank
// skin and each inventory pickup, drawn from its own model by the game's display with its
// name under it.
void DrawModels(const std::filesystem::path& content);

}  // namespace artgen
