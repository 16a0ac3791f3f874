/*
 * Walks a canvas's objects or a document's elements and turns what they show into SDL draw calls.
 * For a canvas, one CanvasView is worked out and passed down the tree; a drawable sets the clip,
 * places itself through a UiSpace and is reduced to four output corners, a texture, a uv rectangle
 * and a colour. Those go to DrawQuad, which tries the cheaper DrawRectangle and falls back on
 * DrawFan; images of the Filled type go to DrawFan directly. The renderer's clip rectangle and
 * draw blend mode are shared between the calls, so they are put back where later drawing relies on
 * them.
 */
#include "app/desktop/display/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "app/desktop/display/erase_cover.h"
#include "engine/ui/fill_shape.h"
#include "engine/core/game_object.h"
#include "engine/rendering/erase_surface.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_document/ui_document.h"

namespace desktop {

namespace {

// Texture coordinates counted from the bottom of the picture (as sprite rectangles and uv
// rectangles are) as SDL takes them: from the top row.
engine::Rect FromTop(const engine::Rect& uv) { return {uv.x, 1.0f - uv.y, uv.width, -uv.height}; }

// Comes out as {0, 1, 1, -1}: v is 1 along the square's lower edge and 0 along its upper one,
// which shows a texture stored from the top row upright.
const engine::Rect kWholeTexture = FromTop({0, 0, 1, 1});

// Goes round the square in the order of Corners, so a fan from its first point gives the triangles
// (0, 1, 2) and (0, 2, 3).
const std::vector<glm::vec2>& WholeSquare() {
  static const std::vector<glm::vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  return square;
}

SDL_Color ToSdl(engine::Color c) {
  using engine::Color;
  return {Color::ChannelToByte(c.r), Color::ChannelToByte(c.g), Color::ChannelToByte(c.b), Color::ChannelToByte(c.a)};
}

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Output positions closer than this (in pixels) count as the same line.
constexpr float kAligned = 1e-3f;

// False for NaN, so coordinates that are not numbers do not pass for an upright rectangle.
bool Aligned(float a, float b) { return std::abs(a - b) <= kAligned; }

// The texels `uv` (as SDL counts them, from the top) covers on a texture of this size, when it
// is upright and falls on whole texels.
std::optional<SDL_Rect> TexelRect(const engine::Rect& uv, int width, int height) {
  // The height is negative here, so y + height is the upper edge. A sprite 32 texels high, 16
  // above the bottom of a 128 texel texture, has y 0.875 and height -0.25: top is 80 and down is
  // 32.
  const float left = uv.x * width, top = (uv.y + uv.height) * height;
  const float across = uv.width * width, down = -uv.height * height;
  const auto whole = [](float v) { return Aligned(v, std::round(v)); };
  // SDL copies from integer rectangles without mirroring, so flipped, fractional and NaN
  // coordinates are all turned away here and left to the triangles.
  if (!(across > 0.5f && down > 0.5f) || !whole(left) || !whole(top) || !whole(across) || !whole(down)) return std::nullopt;
  const auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
  return SDL_Rect{pixel(left), pixel(top), pixel(across), pixel(down)};
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, TextureUploads& textures, TextPainter& text, WarnOnce& warn)
    : renderer_(renderer), textures_(textures), text_(text), warn_(warn) {}

void UiPainter::DrawCanvas(const engine::Canvas& canvas) {
  // The UiSpace of each element keeps a reference to this view, so it has to live until the whole
  // tree is drawn.
  const CanvasView view = CanvasView::Of(canvas);
  DrawBelow(*canvas.transform(), view);
  // The last graphic may have left its mask's clip set, which would otherwise cut whatever is
  // drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiPainter::DrawBelow(const engine::Transform& at, const CanvasView& view) {
  const engine::GameObject* object = at.gameObject();
  // An inactive object ends the walk for its whole subtree, whereas a disabled component below
  // hides just itself.
  if (!object->activeInHierarchy()) return;
  for (const engine::Component* component : object->GetAllComponents()) {
    if (!component || !component->isActiveAndEnabled()) continue;
    // Caught per component, so one that throws costs its own picture while the object's other
    // components and its children are still drawn.
    try {
      if (const auto* graphic = dynamic_cast<const engine::Graphic*>(component)) {
        DrawGraphic(*graphic, view);
      } else if (const auto* cover = dynamic_cast<const engine::EraseSurface*>(component)) {
        DrawCover(*cover, view);
      }
    } catch (const std::exception& error) {
      warn_("cannot draw '" + object->name() + "': " + error.what());
    }
  }
  for (const engine::Transform* child : at.children()) DrawBelow(*child, view);
}

void UiPainter::DrawGraphic(const engine::Graphic& graphic, const CanvasView& view) {
  // The clip is set anew for each graphic, so none inherits the mask of the one before. An empty
  // clip means nothing of it could show.
  if (!graphic.rectTransform() || !SetClip(graphic.clipRect())) return;
  const UiSpace space(view, *graphic.transform());
  if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
    DrawImage(*image, space);
  } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic)) {
    DrawRawImage(*raw, space);
  } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
    DrawText(*text, space);
  }
}

// Takes screen pixels counted from the bottom and sets SDL's clip, counted from the top: on a
// screen 1080 high, y 100 to 300 becomes rows 780 to 980. No clip at all lifts the limit. False
// means the clip is empty; the renderer's is then left as it was and the caller must not draw.
bool UiPainter::SetClip(const std::optional<engine::Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  const float height = static_cast<float>(engine::Screen::height());
  const int x0 = static_cast<int>(std::lround(clip->xMin())), x1 = static_cast<int>(std::lround(clip->xMax()));
  const int y0 = static_cast<int>(std::lround(height - clip->yMax())), y1 = static_cast<int>(std::lround(height - clip->yMin()));
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &rect);
  return true;
}

// The order has to match Corners and WholeSquare. Each corner is transformed by itself, so a
// turned element gives a turned quadrilateral rather than its bounding box.
UiPainter::Corners UiPainter::CornersOf(const engine::Rect& local, const UiSpace& space) {
  return {space.ToPixels({local.xMin(), local.yMin()}), space.ToPixels({local.xMin(), local.yMax()}),
          space.ToPixels({local.xMax(), local.yMax()}), space.ToPixels({local.xMax(), local.yMin()})};
}

void UiPainter::DrawFan(const std::vector<glm::vec2>& fan, const Corners& corners, SDL_Texture* texture,
                        const engine::Rect& uv, engine::Color color) {
  // Fewer than three points make no triangle, so an empty fan simply draws nothing.
  if (fan.size() < 3 || color.a <= 0) return;
  const SDL_Color sdlColor = ToSdl(color);
  vertices_.clear();
  indices_.clear();
  for (const glm::vec2& p : fan) {
    // Finds the point at p.x on the lower edge (corners 0 to 3) and on the upper edge (1 to 2),
    // then goes p.y of the way between them: (0.5, 1) is the middle of the upper edge.
    const SDL_FPoint at = Lerp(Lerp(corners[0], corners[3], p.x), Lerp(corners[1], corners[2], p.x), p.y);
    vertices_.push_back({at, sdlColor, {uv.x + p.x * uv.width, uv.y + p.y * uv.height}});
  }
  // All triangles share point 0: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0) {
    warn_(std::string("cannot draw UI geometry: ") + SDL_GetError());
  }
}

void UiPainter::DrawQuad(const Corners& corners, SDL_Texture* texture, const engine::Rect& uv, engine::Color color) {
  if (color.a <= 0) return;
  // True also covers rectangles too thin to fill and calls SDL refused, so those are not drawn a
  // second time as triangles.
  if (fastRectangles_ && DrawRectangle(corners, texture, uv, color)) return;
  DrawFan(WholeSquare(), corners, texture, uv, color);
}

bool UiPainter::DrawRectangle(const Corners& corners, SDL_Texture* texture, const engine::Rect& uv, engine::Color color) {
  const auto& [lowerLeft, upperLeft, upperRight, lowerRight] = corners;
  // Output y grows downwards, so an upright element has its lower left corner at the larger y.
  // Mirrored elements fail the last test and go to the fan, which can flip a texture.
  if (!Aligned(lowerLeft.x, upperLeft.x) || !Aligned(upperRight.x, lowerRight.x) || !Aligned(upperLeft.y, upperRight.y) ||
      !Aligned(lowerLeft.y, lowerRight.y) || !(upperRight.x > upperLeft.x && lowerLeft.y > upperLeft.y)) {
    return false;
  }
  // The pixels its triangles would cover: SDL's software renderer fills from the pixel each
  // edge falls in.
  const auto first = [](float edge) { return static_cast<int>(std::floor(edge)); };
  // Both edges are floored and the size is taken between them. An element from 10.7 to 20.2 covers
  // pixels 10 to 19, and a neighbour starting at 20.2 begins at pixel 20, with no gap or overlap.
  SDL_Rect area{first(upperLeft.x), first(upperLeft.y), 0, 0};
  area.w = first(upperRight.x) - area.x;
  area.h = first(lowerLeft.y) - area.y;
  const SDL_Color sdlColor = ToSdl(color);
  if (!texture) {
    if (area.w <= 0 || area.h <= 0) return true;
    // An opaque fill writes its colour over the rows; only a translucent one is blended.
    SDL_SetRenderDrawBlendMode(renderer_, sdlColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, sdlColor.r, sdlColor.g, sdlColor.b, sdlColor.a);
    const int failed = SDL_RenderFillRect(renderer_, &area);
    // SDL blends untextured geometry by the renderer's mode, so leaving it at NONE would make a
    // later translucent fan overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (failed) warn_(std::string("cannot fill a UI rectangle: ") + SDL_GetError());
    return true;
  }
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  const std::optional<SDL_Rect> texels = TexelRect(uv, width, height);
  if (!texels) return false;
  const float across = upperRight.x - upperLeft.x, down = lowerLeft.y - upperLeft.y;
  // Flooring the edges can add a pixel: a 64 texel picture from 10.8 to 75.1 would be stretched
  // over 65 pixels. Being 64.3 wide, it is copied unscaled from pixel 11 instead, which keeps text
  // and pixel art sharp.
  if (std::abs(across - static_cast<float>(texels->w)) < 0.5f && std::abs(down - static_cast<float>(texels->h)) < 0.5f) {
    // One texel to a pixel, from the pixel nearest its corner.
    area = {static_cast<int>(std::lround(upperLeft.x)), static_cast<int>(std::lround(upperLeft.y)), texels->w, texels->h};
  }
  if (area.w <= 0 || area.h <= 0) return true;
  // These settings stay on the texture, so they are set before each copy, even for white;
  // otherwise the tint of the last element to use it would show.
  SDL_SetTextureColorMod(texture, sdlColor.r, sdlColor.g, sdlColor.b);
  SDL_SetTextureAlphaMod(texture, sdlColor.a);
  if (SDL_RenderCopy(renderer_, texture, &*texels, &area) != 0) warn_(std::string("cannot copy a UI picture: ") + SDL_GetError());
  return true;
}

void UiPainter::DrawImage(const engine::Image& image, const UiSpace& space) {
  engine::Color color = image.drawColor();
  SDL_Texture* texture = nullptr;
  engine::Rect uv = kWholeTexture;
  if (const auto& sprite = image.sprite()) {
    texture = textures_.Find(sprite->texture);
    // The sizes divide the sprite's rectangle below, so both must be above zero.
    if (texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
      const glm::vec2 size(sprite->texture->width(), sprite->texture->height());
      // A sprite at (32, 0) of size 32 by 64 on a 128 by 128 texture is {0.25, 0, 0.25, 0.5},
      // which FromTop turns into {0.25, 1, 0.25, -0.5}.
      uv = FromTop({sprite->rectPosition.x / size.x, sprite->rectPosition.y / size.y, sprite->rectSize.x / size.x,
                    sprite->rectSize.y / size.y});
    } else {
      // Without a texture the image still shows, as a plain area in the sprite's placeholder
      // colour under the image's own tint.
      color = Times(color, sprite->placeholderColor);
    }
  }
  const Corners corners = CornersOf(image.drawnRect(), space);
  // Every type but Filled is drawn as the whole sprite stretched over the rectangle.
  if (image.type() != engine::ImageType::Filled) {
    DrawQuad(corners, texture, uv, color);
    return;
  }
  DrawFan(engine::FillFan(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise()), corners,
          texture, uv, color);
}

void UiPainter::DrawRawImage(const engine::RawImage& image, const UiSpace& space) {
  SDL_Texture* texture = image.texture() ? textures_.Find(image.texture()) : nullptr;
  // A raw image whose texture cannot be had is left out; one that names no texture is drawn as a
  // plain rectangle.
  if (image.texture() && !texture) return;
  DrawQuad(CornersOf(image.rectTransform()->rect(), space), texture, FromTop(image.uvRect()), image.drawColor());
}

void UiPainter::DrawText(const engine::Text& text, const UiSpace& space) {
  const float scale = space.pixelScale();
  // Written so that a scale of NaN returns as well as zero, before it reaches the rounding below.
  if (!(scale > 0) || text.text().empty()) return;
  const auto font = text.font();
  const engine::TextLayout& layout = text.layout();
  const int size = text.fontSize();
  // Runs are rendered at their output size and placed in local units. Size 20 at scale 1.5 is 30
  // pixels and unit is 2/3, so a run 90 pixels wide takes 60 local units and lands on 90 pixels
  // again. The minimum of 1 also keeps the division for unit valid.
  const int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
  // Local units per pixel of a run drawn at `pixels`.
  const float unit = static_cast<float>(size) / static_cast<float>(pixels);
  const engine::Color tint = text.tint();
  const float groupAlpha = engine::CanvasGroup::AlphaAt(*text.transform());
  const auto shade = [&](engine::Color c) {
    return engine::Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * groupAlpha);
  };
  // Any outline is at least one pixel wide, so it does not vanish at small scales.
  const int outline = text.outlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth() * scale))) : 0;

  // Runs are drawn in their colour; the alpha is the texture's modulation.
  const auto place = [&](const std::string& runText, int outlinePixels, float left, float top, engine::Color color) {
    // The ink is opaque whatever the alpha, so a text that is fading asks for the same run image
    // in each frame.
    const SDL_Color ink = ToSdl(color.WithAlpha(1.0f));
    const RunImage* run = text_.Run(*font, text.fontStyle(), pixels, outlinePixels, runText, ink);
    if (!run) return;
    // Local y grows upwards, so the rectangle starts one image height below the given top.
    const engine::Rect local{left, top - run->height * unit, run->width * unit, run->height * unit};
    DrawQuad(CornersOf(local, space), run->texture, kWholeTexture, engine::Color::White().WithAlpha(color.a));
  };
  for (const engine::TextLine& line : layout.lines) {
    for (std::size_t k = 0; k < line.runs.size(); ++k) {
      const engine::TextRun& run = line.runs[k];
      const float pen = line.position.x + line.runStarts[k];
      // The outline goes first, so the run's own letters lie over it. Its image starts further
      // left and up by the outline's width: 2 pixels at a unit of 0.5 is 1 local unit.
      if (outline > 0) {
        place(run.text, outline, pen - outline * unit, line.position.y + outline * unit, shade(text.outlineColor()));
      }
      place(run.text, 0, pen, line.position.y, shade(run.color));
    }
  }
}

void UiPainter::DrawCover(const engine::EraseSurface& surface, const CanvasView& view) {
  const TexelView pixels = CoverPixels(surface, coverPixels_);
  // An erase surface is not a Graphic and carries no clip of its own, so its masks are looked up
  // from its transform.
  if (!pixels || !SetClip(engine::RectMask::ClipRectAt(*surface.transform()))) return;
  SDL_Texture* texture = textures_.Transient(pixels);
  if (!texture) return;
  const UiSpace space(view, *surface.transform());
  const engine::Rect area{surface.rectMin().x, surface.rectMin().y, surface.rectSize().x, surface.rectSize().y};
  const float alpha = engine::CanvasGroup::AlphaAt(*surface.transform());
  DrawQuad(CornersOf(area, space), texture, kWholeTexture, engine::Color::White().WithAlpha(alpha));
}

void UiPainter::DrawDocument(engine::UiDocument& document) {
  // DrawElement does not touch the clip, so one left by an earlier draw would cut the entire
  // document.
  SDL_RenderSetClipRect(renderer_, nullptr);
  DrawElement(document.root());
}

void UiPainter::DrawElement(engine::UiElement& element) {
  // Returning here leaves out the children too.
  if (element.display() == engine::Display::None || !element.visible()) return;
  if (const auto& background = element.backgroundImage()) {
    SDL_Texture* texture = element.panel() ? textures_.Find(background) : nullptr;
    if (texture) {
      const engine::Rect r = element.layoutRect();
      const float height = static_cast<float>(engine::Screen::height());
      const engine::UiPanel& panel = *element.panel();
      const auto toPixels = [&](glm::vec2 p) {
        const glm::vec2 screen = panel.PanelToScreen(p);
        // The panel's result counts y from the bottom of the screen, SDL from the top.
        return SDL_FPoint{screen.x, height - screen.y};
      };
      // Panel y grows downwards: the rectangle's lower edge is at y + height.
      const Corners corners{toPixels({r.x, r.y + r.height}), toPixels({r.x, r.y}), toPixels({r.x + r.width, r.y}),
                            toPixels({r.x + r.width, r.y + r.height})};
      DrawQuad(corners, texture, kWholeTexture, engine::Color::White());
    }
  }
  // Children follow their parent's background, so they lie over it, and later siblings over
  // earlier ones.
  for (std::size_t i = 0; i < element.childCount(); ++i) DrawElement(*element.child(i));
}

}  // namespace desktop
