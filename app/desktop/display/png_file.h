#pragma once

#include <filesystem>

#include "app/desktop/display/pixel_image.h"

namespace desktop {

// Writes the image as a PNG file; throws std::runtime_error naming the file when it cannot.
void SavePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace desktop
