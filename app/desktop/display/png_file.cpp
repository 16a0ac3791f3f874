/*
 * Encodes an image as PNG in memory and then writes it out in one go, so an encoding that throws
 * leaves a file already there untouched.
 */
#include "app/desktop/display/png_file.h"

#include <fstream>
#include <stdexcept>

#include "engine/rendering/image_encoding.h"

namespace desktop {

void SavePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.width() <= 0 || image.height() <= 0) throw std::runtime_error("cannot save an empty image as " + file.string());
  const std::size_t size = static_cast<std::size_t>(image.pitch()) * static_cast<std::size_t>(image.height());
  const std::string encoded =
      engine::EncodePng(image.width(), image.height(), 4, {image.data(), size}, image.pitch());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  // Closing flushes the buffered bytes, so a failure at that point still shows in the check below.
  out.close();
  if (!out) {
    // The incomplete file is removed; the error_code overload keeps a failed removal from throwing
    // in place of the write error.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace desktop
