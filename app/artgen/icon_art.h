#pragma once

#include <filesystem>

namespace artgen {

// The screens' pictures under `content`: the tutorial hand, the coin, heart, star and ad icons,
// the room's arrow, the lucky wheel's rim, hub and pointer, the scratch card, the level nodes,
// the price tags and buy button, the buttons' flash and the gift boxes named by the content.
void DrawIcons(const std::filesystem::path& content);

}  // namespace artgen
