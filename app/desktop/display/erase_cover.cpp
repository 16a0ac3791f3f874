/*
 * Turns an erase surface's mask into an RGBA picture, one texel a cell, by starting from
 * transparent zeros and writing the opaque cover colour wherever the mask is zero.
 */
#include "app/desktop/display/erase_cover.h"

#include "engine/rendering/erase_surface.h"

namespace desktop {

TexelView CoverPixels(const engine::EraseSurface& surface, std::vector<std::uint8_t>& pixels) {
  const int columns = surface.columns(), rows = surface.rows();
  const auto& mask = surface.mask();
  if (columns <= 0 || rows <= 0 || mask.size() != static_cast<std::size_t>(columns) * rows) return {};
  const auto channel = engine::Color::ChannelToByte;
  const std::uint8_t cover[4] = {channel(kEraseCoverColor.r), channel(kEraseCoverColor.g), channel(kEraseCoverColor.b),
                                 255};
  pixels.assign(mask.size() * 4, 0);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (!mask[i]) std::copy(cover, cover + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i * 4));
  }
  // The view points into the caller's vector, which must outlive it and not be resized meanwhile.
  return {columns, rows, pixels.data()};
}

}  // namespace desktop
