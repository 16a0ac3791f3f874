/*
 * Keeps SDL copies of engine textures up to date and hands them out for drawing. A lookup asks for
 * the current pixels, compares their version with the uploaded one, and writes them again if they
 * differ. One-off pixels get textures that last until the frame ends. Ending the frame also
 * removes stale copies, so it must come after the frame's drawing is done.
 */
#include "app/desktop/display/texture_uploads.h"

#include <cstring>
#include <string>

#include "engine/rendering/texture.h"

namespace desktop {

namespace {
// About five seconds of frames.
constexpr std::uint64_t kKeepFrames = 300;
}  // namespace

TextureUploads::TextureUploads(SDL_Renderer* renderer, TextureImages& images, WarnOnce& warn)
    : renderer_(renderer), images_(images), warn_(warn) {}

TextureUploads::~TextureUploads() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  for (SDL_Texture* texture : transient_) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureUploads::Create(int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    warn_("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

bool TextureUploads::Upload(Entry& entry, const TexelView& pixels) {
  if (!entry.texture || entry.width != pixels.width || entry.height != pixels.height) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = Create(pixels.width, pixels.height);
    entry.width = pixels.width;
    entry.height = pixels.height;
    // Clearing the version makes the next Find try again if creating or writing the texture fails.
    entry.uploaded.reset();
    if (!entry.texture) return false;
  }
  if (!Write(entry.texture, pixels)) return false;
  // Set after a successful write, so a failed one is repeated at the next Find.
  entry.uploaded = pixels.version;
  return true;
}

bool TextureUploads::Write(SDL_Texture* texture, const TexelView& pixels) {
  const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
  turned_.resize(pixels.byteCount());
  for (int y = 0; y < pixels.height; ++y) {
    // Source row 0 goes to the last row: with a height of 3, rows 0, 1, 2 land in 2, 1, 0.
    std::memcpy(turned_.data() + row * (pixels.height - 1 - y), pixels.rgba + row * y, row);
  }
  if (SDL_UpdateTexture(texture, nullptr, turned_.data(), static_cast<int>(row)) != 0) {
    warn_(std::string("cannot upload a texture: ") + SDL_GetError());
    return false;
  }
  return true;
}

SDL_Texture* TextureUploads::Find(const std::shared_ptr<engine::Texture>& texture) {
  const TexelView pixels = images_.Find(texture);
  if (!pixels) return nullptr;
  Entry& entry = entries_[texture.get()];
  // Entries are keyed by address, which a new texture can reuse after the old one is gone. The
  // weak pointer tells them apart, and the old copy is thrown away.
  if (entry.source.lock() != texture) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = Entry{};
    entry.source = texture;
  }
  entry.lastUsed = frame_;
  // A fresh entry has no uploaded version, which differs even from version 0.
  if (entry.uploaded != pixels.version && !Upload(entry, pixels)) return nullptr;
  return entry.texture;
}

SDL_Texture* TextureUploads::Transient(const TexelView& pixels) {
  if (!pixels) return nullptr;
  SDL_Texture* texture = Create(pixels.width, pixels.height);
  if (!texture) return nullptr;
  // Listed before writing, so EndFrame frees the texture even when the write fails.
  transient_.push_back(texture);
  return Write(texture, pixels) ? texture : nullptr;
}

void TextureUploads::EndFrame() {
  for (SDL_Texture* texture : transient_) SDL_DestroyTexture(texture);
  transient_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    // An entry last shown in frame 0 is kept through frame 299 and dropped at the end of frame
    // 300.
    if (!entry.source.expired() && frame_ - entry.lastUsed < kKeepFrames) {
      ++it;
      continue;
    }
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    it = entries_.erase(it);
  }
  ++frame_;
}

}  // namespace desktop
