/*
 * Measures characters and text with SDL2_ttf through a process-wide cache of open faces. Each
 * query goes through UseFace, which checks the size, picks the file and the scale, and runs the
 * query's lambda under the cache's lock. Faces open on first use and stay open until the process
 * exits. Such a lambda must not query a Font again, as the mutex is not recursive and the call
 * would lock it twice.
 */
#include "engine/ui/font.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include <SDL_ttf.h>

namespace engine {

namespace {

struct Glyph {
  float advance;
  float height;
};

// An open SDL2_ttf font at one size and style, with the glyphs measured so far.
struct Face {
  TTF_Font* font = nullptr;
  std::unordered_map<char32_t, Glyph> glyphs;
};

// Every face the process has opened. SDL2_ttf is not thread-safe; one lock guards it all.
class FaceCache {
 public:
  static FaceCache& Get() {
    static FaceCache cache;
    return cache;
  }

  ~FaceCache() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
    if (initialized_) TTF_Quit();
  }

  // The face may be used only inside the callback, where the lock is held. The plain auto return
  // type hands the result back as a value, not as a reference into the cache.
  template <class Use>
  auto With(const std::string& path, int pixels, bool synthesizeBold, bool italic, Use&& use) {
    std::lock_guard lock(mutex_);
    return use(Open(path, pixels, synthesizeBold, italic));
  }

 private:
  Face& Open(const std::string& path, int pixels, bool synthesizeBold, bool italic) {
    // Style is set on the open font itself, so each combination needs a face of its own; sharing
    // one would mix up the cached metrics.
    const auto key = std::make_tuple(path, pixels, synthesizeBold, italic);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    std::error_code error;
    // With the error code, a failed file query does not throw by itself but ends in the same
    // message as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) throw std::runtime_error("font file not found: " + path);
    if (!initialized_) {
      if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
      // Set only after success, so a failed start is tried again at the next request.
      initialized_ = true;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font) throw std::runtime_error("cannot open font file " + path + ": " + TTF_GetError());
    TTF_SetFontStyle(font, (synthesizeBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    // Map nodes do not move, so the reference stays valid when more faces are added.
    return faces_.emplace(key, Face{font, {}}).first->second;
  }

  std::mutex mutex_;
  bool initialized_ = false;
  std::map<std::tuple<std::string, int, bool, bool>, Face> faces_;
};

const Glyph& MeasureGlyph(Face& face, char32_t character) {
  if (auto it = face.glyphs.find(character); it != face.glyphs.end()) return it->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  Glyph glyph{0, 0};
  // A character whose metrics cannot be read is cached with zero advance and height, and is not
  // asked for again.
  if (TTF_GlyphMetrics32(face.font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph = {static_cast<float>(advance), static_cast<float>(maxY - minY)};
  }
  return face.glyphs.emplace(character, glyph).first->second;
}

}  // namespace

Font::Font(std::string name, FontFiles files, int fontSize, bool dynamic)
    : name_(std::move(name)), files_(std::move(files)), fontSize_(fontSize), dynamic_(dynamic) {
  // A fixed-size font is measured at this size, and UseFace divides by it.
  if (fontSize_ < 1) throw std::invalid_argument("font '" + name_ + "' needs a size of at least 1");
}

template <class Use>
auto Font::UseFace(int size, FontStyle style, Use&& use) const {
  if (size < 1) throw std::invalid_argument("font size must be at least 1, got " + std::to_string(size));
  // A fixed-size font is measured at its own size and scaled.
  const int pixels = dynamic_ ? size : fontSize_;
  // A fixed font of size 16 asked for size 24 is measured at 16 with scale 1.5; a dynamic one is
  // opened at 24 with scale 1.
  const float scale = static_cast<float>(size) / static_cast<float>(pixels);
  const bool ownBoldFile = IsBold(style) && !files_.bold.empty();
  const std::string& file = ownBoldFile ? files_.bold : files_.regular;
  // Bold from its own file must not be emboldened a second time.
  const bool synthesizeBold = IsBold(style) && !ownBoldFile;
  return FaceCache::Get().With(file, pixels, synthesizeBold, IsItalic(style),
                               [&](Face& face) { return use(face, scale); });
}

bool Font::HasCharacter(char32_t character) const {
  // The Normal style means that only the regular file is asked, even if there is a bold one.
  return UseFace(fontSize_, FontStyle::Normal, [&](Face& face, float) {
    return TTF_GlyphIsProvided32(face.font, static_cast<Uint32>(character)) != 0;
  });
}

float Font::CharacterAdvance(char32_t character, int size, FontStyle style) const {
  return UseFace(size, style, [&](Face& face, float scale) { return MeasureGlyph(face, character).advance * scale; });
}

float Font::GlyphHeight(char32_t character, int size, FontStyle style) const {
  return UseFace(size, style, [&](Face& face, float scale) { return MeasureGlyph(face, character).height * scale; });
}

float Font::LineHeight(int size, FontStyle style) const {
  return UseFace(size, style,
                 [](Face& face, float scale) { return static_cast<float>(TTF_FontLineSkip(face.font)) * scale; });
}

float Font::MeasureWidth(std::string_view utf8, int size, FontStyle style) const {
  // A string_view need not end in a null character, which SDL2_ttf relies on.
  const std::string text(utf8);
  return UseFace(size, style, [&](Face& face, float scale) {
    // Tested inside the callback, so a bad size or a missing file throws for empty text too.
    if (text.empty()) return 0.0f;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(face.font, text.c_str(), &width, &height) != 0) {
      throw std::runtime_error("cannot measure text with font '" + name_ + "': " + TTF_GetError());
    }
    return static_cast<float>(width) * scale;
  });
}

}  // namespace engine
