/*
 * Projects each label's anchor with the camera, measures how many pixels its character size spans
 * there, and tests a single pixel of the depth raster. A label that passes is copied as one text
 * image from the shared text cache, centred on that pixel. Labels are drawn in the order given, so
 * a later one covers an earlier one where they overlap.
 */
#include "app/desktop/display/label_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/text_mesh.h"
#include "engine/screen/screen.h"
#include "engine/ui/font_library.h"

namespace desktop {

namespace {

// Labels smaller than this are not readable; they are left out rather than drawn as specks.
constexpr int kSmallestPixels = 6;
// A label sits on its surface; this much depth in front of the world still counts as visible.
constexpr float kDepthSlack = 0.002f;

}  // namespace

void LabelPainter::Paint(const engine::Camera& camera, const std::vector<const engine::TextMesh*>& labels,
                         const DepthRaster& raster) {
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const glm::vec3 cameraUp = camera.transform()->up();
  const int screenHeight = engine::Screen::height();
  // A clip rectangle still set on the renderer would cut the labels off.
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const engine::TextMesh* label : labels) {
    if (!label->visible()) continue;
    const glm::vec3 anchor = label->anchor();
    const glm::vec4 clip = viewProjection * glm::vec4(anchor, 1.0f);
    // Has to come before the divide: with a perspective projection w is zero or negative for a
    // point level with or behind the camera.
    if (clip.w <= 0) continue;
    const float depth = clip.z / clip.w;
    const glm::vec3 bottom = camera.WorldToScreenPoint(anchor);
    // Stepping along the camera's own up vector measures the height as the viewer sees it, however
    // the camera is tilted: points landing at y 300 and 324 give 24 pixels.
    const glm::vec3 top = camera.WorldToScreenPoint(anchor + cameraUp * label->characterSize());
    const int pixels = static_cast<int>(std::lround(glm::length(glm::vec2(top - bottom))));
    if (pixels < kSmallestPixels) continue;
    const int x = static_cast<int>(bottom.x);
    // Screen points count y from the bottom, the raster and SDL from the top: with a height of
    // 720, y 0 becomes row 719.
    const int y = screenHeight - 1 - static_cast<int>(bottom.y);
    if (x < 0 || y < 0 || x >= raster.width() || y >= raster.height()) continue;
    // Smaller depth is nearer: a raster depth of 0.500 hides a label at 0.503 but not one at
    // 0.501.
    if (raster.DepthAt(x, y) + kDepthSlack < depth) continue;

    const auto font = engine::FontLibrary::Get(label->fontName().empty() ? engine::FontLibrary::kDefaultFontName
                                                                         : label->fontName());
    const auto style = label->bold() ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    const engine::Color color = label->color();
    const auto byte = engine::Color::ChannelToByte;
    // The ink is passed opaque and the label's alpha goes onto the texture below, so a fading
    // label keeps using one cached image.
    const RunImage* run = text_.Run(*font, style, pixels, 0, label->text(), {byte(color.r), byte(color.g), byte(color.b), 255});
    if (!run) continue;
    SDL_SetTextureAlphaMod(run->texture, byte(color.a));
    const SDL_Rect where{x - run->width / 2, y - run->height / 2, run->width, run->height};
    SDL_RenderCopy(renderer_, run->texture, nullptr, &where);
  }
}

}  // namespace desktop
