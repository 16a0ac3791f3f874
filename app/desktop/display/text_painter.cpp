/*
 * Keeps two caches, opened font faces and finished text textures, each entry stamped with the
 * frame that last used it. A request looks for the finished run first and opens or reuses a face
 * only when the run has to be drawn. EndFrame drops stale entries and advances the frame counter,
 * so it has to be called once per frame for the ages to mean anything.
 */
#include "app/desktop/display/text_painter.h"

namespace desktop {

namespace {
constexpr std::uint64_t kKeepFrames = 120;
}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, WarnOnce& warn) : renderer_(renderer), warn_(warn) {
  // A failed start is not fatal: every face then stays null and Run returns null.
  started_ = TTF_Init() == 0;
  if (!started_) warn_(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
  // Textures belong to the renderer, so it must still exist here. The fonts have to be closed
  // before TTF_Quit.
  for (auto& [key, drawn] : runs_) {
    if (drawn.image.texture) SDL_DestroyTexture(drawn.image.texture);
  }
  for (auto& [key, face] : faces_) {
    if (face.font) TTF_CloseFont(face.font);
  }
  if (started_) TTF_Quit();
}

TTF_Font* TextPainter::FaceFor(const FaceKey& key) {
  // The entry is made before the file is opened and stays if that fails, so a bad file is not
  // opened again for each new text while the entry lives.
  auto [it, added] = faces_.try_emplace(key);
  Face& face = it->second;
  face.lastUsed = frame_;
  if (!added) return face.font;
  const auto& [file, pixels, bold, italic, outline] = key;
  face.font = started_ ? TTF_OpenFont(file.c_str(), pixels) : nullptr;
  if (!face.font) {
    warn_("cannot open font file " + file + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(face.font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontOutline(face.font, outline);
  return face.font;
}

const RunImage* TextPainter::Run(const engine::Font& font, engine::FontStyle style, int pixels, int outline,
                                 const std::string& text, SDL_Color ink) {
  if (text.empty() || pixels < 1) return nullptr;
  const engine::FontFiles& files = font.files();
  // With a bold file of its own the font is not thickened again by SDL2_ttf; the key's bold flag
  // is set only when the regular file has to stand in.
  const bool ownBoldFile = engine::IsBold(style) && !files.bold.empty();
  const FaceKey face{ownBoldFile ? files.bold : files.regular, pixels, engine::IsBold(style) && !ownBoldFile,
                     engine::IsItalic(style), std::max(outline, 0)};
  const std::uint32_t rgb = static_cast<std::uint32_t>(ink.r) << 16 | static_cast<std::uint32_t>(ink.g) << 8 | ink.b;
  // Alpha is not part of the key, so texts that differ only in opacity share one texture.
  auto [it, added] = runs_.try_emplace({face, text, rgb});
  // Map entries do not move when others are added, so the returned pointer holds until EndFrame
  // drops the run.
  Drawn& drawn = it->second;
  drawn.lastUsed = frame_;
  // A run that failed earlier is found here with a null texture and is not tried again as long as
  // it keeps being asked for.
  if (!added) return drawn.image.texture ? &drawn.image : nullptr;

  TTF_Font* ttf = FaceFor(face);
  if (!ttf) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255});
  if (!surface) {
    warn_("cannot draw text '" + text + "': " + TTF_GetError());
    return nullptr;
  }
  drawn.image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  drawn.image.width = surface->w;
  drawn.image.height = surface->h;
  SDL_FreeSurface(surface);
  if (!drawn.image.texture) {
    warn_("cannot make a texture of text '" + text + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(drawn.image.texture, SDL_BLENDMODE_BLEND);
  return &drawn.image;
}

void TextPainter::EndFrame() {
  std::erase_if(runs_, [this](auto& item) {
    // An entry last used in frame 10 survives the end of frame 129 and goes at the end of frame
    // 130.
    if (frame_ - item.second.lastUsed < kKeepFrames) return false;
    if (item.second.image.texture) SDL_DestroyTexture(item.second.image.texture);
    return true;
  });
  // A face is stamped only when a new run is drawn with it, so it can go before its runs do; they
  // own their textures and no longer need it.
  std::erase_if(faces_, [this](auto& item) {
    if (frame_ - item.second.lastUsed < kKeepFrames) return false;
    if (item.second.font) TTF_CloseFont(item.second.font);
    return true;
  });
  ++frame_;
}

}  // namespace desktop
