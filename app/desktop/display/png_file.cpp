/*
 * Encodes an image as PNG through a callback that writes to an open file, and removes the file
 * again if any step fails.
 */
#include "app/desktop/display/png_file.h"

#include <cstdio>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace desktop {

namespace {

struct Output {
  std::FILE* file;
  bool failed = false;
};

// The callback returns nothing to the encoder, so a short write is remembered in the context and
// later chunks are skipped.
void WriteChunk(void* context, void* data, int size) {
  auto* out = static_cast<Output*>(context);
  if (!out->failed && std::fwrite(data, 1, static_cast<std::size_t>(size), out->file) != static_cast<std::size_t>(size)) {
    out->failed = true;
  }
}

}  // namespace

void SavePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.width() <= 0 || image.height() <= 0) throw std::runtime_error("cannot save an empty image as " + file.string());
  std::FILE* handle = std::fopen(file.c_str(), "wb");
  if (!handle) throw std::runtime_error("cannot create " + file.string());
  Output out{handle};
  const int encoded =
      stbi_write_png_to_func(WriteChunk, &out, image.width(), image.height(), 4, image.data(), image.pitch());
  // Closing flushes buffered bytes and can fail on a full disk, so its result counts as well.
  const bool closed = std::fclose(handle) == 0;
  if (!encoded || out.failed || !closed) {
    // With an error code, a failed removal does not throw in place of the error below.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace desktop
