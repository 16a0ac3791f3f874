#pragma once

namespace engine {

// The pixel formats a texture can be asked for, by code. A texture always keeps 8-bit RGBA
// pixels in memory; the format records how the renderer is to hold it. This platform's
// renderer takes the uncompressed formats; the block-compressed ones of phone GPUs are not
// supported here, and a texture asked for in one of them is kept decompressed, as Rgba8.
enum class TextureFormat : int {
  Gray8 = 70,
  Rgb8 = 71,
  Rgba8 = 72,
  CompressedBlocks4x4 = 80,
  CompressedBlocks8x8 = 81,
};

// Whether this platform's renderer holds textures of the format code as they are; unknown
// codes are not supported.
bool IsTextureFormatSupported(int format);

}  // namespace engine
