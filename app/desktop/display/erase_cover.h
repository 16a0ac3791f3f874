#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/display/texel_view.h"
#include "engine/core/color.h"

namespace engine {
class EraseSurface;
}

namespace desktop {

// The colour of an erase surface's cells that are not rubbed away yet.
inline constexpr engine::Color kEraseCoverColor{0.72f, 0.72f, 0.76f, 1.0f};

// The surface's cover as a picture of one pixel a cell (rows from the rectangle's minimum
// corner up, as engine textures have them): cover colour where a cell is whole, clear where
// it was rubbed away. Empty when the surface's grid does not match its mask.
TexelView CoverPixels(const engine::EraseSurface& surface, std::vector<std::uint8_t>& pixels);

}  // namespace desktop
