/*
 * Turns the texts, buttons and pictures of the current engine's canvases into polygons on the
 * screen and describes in sentences what is wrong with their layout. Survey::Walk gathers the
 * elements from the bottom canvas up, so an element's place in the list is also its drawing order;
 * whether a text fits its box is checked already then. Survey::Faults afterwards sets aside what
 * lies under whole-screen pictures, checks elements one by one against screen and backdrop, and
 * then compares them in pairs. The geometry helpers expect convex polygons with their corners in
 * order around the edge.
 */
#include "tests/support/layout_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/rendering/texture2d.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/fill_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace testing_support {

namespace {

// Pixels two shapes may share, or a shape may pass the edge, before it counts: a rounding.
constexpr float kTolerance = 1.5f;
// A picture at least this opaque hides what lies under it.
constexpr float kOpaque = 0.5f;
// A picture at least this opaque shows its own colour.
constexpr float kSolid = 0.9f;
// A whole-screen picture at least this opaque puts what lies under it out of play.
constexpr float kLayer = 0.2f;
// A text fainter than this is skipped altogether, its fit check included.
constexpr float kVisible = 0.02f;
// The least contrast (as WCAG counts it: 1 for equal colours, 21 for black on white) a text
// needs against the picture behind it.
constexpr float kLeastContrast = 2.0f;

using Polygon = std::vector<glm::vec2>;

// Faults are reported for texts and buttons; a picture only matters as what covers them or lies
// behind them.
enum class Kind { Text, Button, Picture };

// Points into the live scene without owning it. `text` is set only for Kind::Text and `image` only
// for Kind::Picture, so check the kind before following either.
struct Element {
  Kind kind;
  const engine::Transform* transform;
  const engine::Text* text = nullptr;
  const engine::Image* image = nullptr;
  int order = 0;  // drawing order over every canvas
  Polygon shape;  // on the screen, cut by the masks above it
  bool layer = false;
  // Under a whole-screen picture: left out of the overlap and contrast checks, but still held to
  // the screen's edges.
  bool background = false;
};

// Climbs to the root and puts each parent's name in front, giving for instance
// "Canvas/Panel/Label".
std::string PathOf(const engine::Transform* transform) {
  std::string path = transform->gameObject()->name();
  for (const engine::Transform* t = transform->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

std::string Describe(const Element& e) {
  std::string what = PathOf(e.transform);
  if (e.text) what += " \"" + e.text->displayedText() + "\"";
  return what;
}

// An element and its ancestor are meant to share room, as a label does with the button that holds
// it, so such pairs are exempt from the overlap check.
bool Related(const Element& a, const Element& b) {
  return a.transform == b.transform || a.transform->IsChildOf(b.transform) || b.transform->IsChildOf(a.transform);
}

// Keeps the part of a convex polygon on the inner side of the line `normal . p >= offset`.
Polygon Cut(const Polygon& polygon, glm::vec2 normal, float offset) {
  Polygon out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    const float dp = glm::dot(normal, p) - offset, dq = glm::dot(normal, q) - offset;
    if (dp >= 0) out.push_back(p);
    // The edge crosses the line, so dp and dq lie on different sides and their difference is not
    // zero. With dp = 3 and dq = -1 the new corner sits 3/4 of the way from p to q.
    if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
  }
  return out;
}

// An upper bound is passed as a lower bound with both signs turned: x <= 100 becomes -x >= -100. A
// polygon wholly outside comes back empty.
Polygon CutTo(Polygon polygon, const engine::Rect& clip) {
  polygon = Cut(polygon, {1, 0}, clip.xMin());
  polygon = Cut(polygon, {-1, 0}, -clip.xMax());
  polygon = Cut(polygon, {0, 1}, clip.yMin());
  return Cut(polygon, {0, -1}, -clip.yMax());
}

// Shoelace sum. Its sign depends on the winding, which a mirrored transform can turn, so the
// absolute value is taken. An empty polygon has area 0.
float Area(const Polygon& polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2;
}

// How deep two convex polygons reach into each other (separating axes); 0 or less when apart.
float Depth(const Polygon& a, const Polygon& b) {
  float depth = std::numeric_limits<float>::infinity();
  for (const Polygon* edges : {&a, &b}) {
    for (std::size_t i = 0; i < edges->size(); ++i) {
      const glm::vec2 edge = (*edges)[(i + 1) % edges->size()] - (*edges)[i];
      // Cutting can leave two corners at the same spot; normalizing such an edge would divide by
      // zero.
      if (glm::dot(edge, edge) < 1e-6f) continue;
      const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      float loA = std::numeric_limits<float>::infinity(), hiA = -loA, loB = loA, hiB = -loA;
      for (const glm::vec2 p : a) loA = std::min(loA, glm::dot(axis, p)), hiA = std::max(hiA, glm::dot(axis, p));
      for (const glm::vec2 p : b) loB = std::min(loB, glm::dot(axis, p)), hiB = std::max(hiB, glm::dot(axis, p));
      // The shared length on this axis, negative for a gap; the smallest over the axes wins. Spans
      // 0 to 10 and 8 to 20 share 10 - 8 = 2, which is past kTolerance.
      depth = std::min(depth, std::min(hiA, hiB) - std::max(loA, loB));
    }
  }
  return depth;
}

// The cross product tells on which side of each edge the point lies, and inside means the same
// side throughout, whatever the winding. A point on the border counts as inside.
bool Contains(const Polygon& polygon, glm::vec2 point) {
  float sign = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 edge = polygon[(i + 1) % polygon.size()] - polygon[i], to = point - polygon[i];
    const float side = edge.x * to.y - edge.y * to.x;
    if (side * sign < 0) return false;
    if (side != 0) sign = side;
  }
  return true;
}

// Relative luminance as WCAG defines it: each channel is made linear first, then weighted.
float Luminance(engine::Color c) {
  const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the colours does not matter. Luminances 0.3 and 0.125 give 0.35 / 0.175 = 2, just
// enough for kLeastContrast.
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Rect Bounds(const Polygon& polygon);

// The texels of a picture's sprite under a grid of points of a shape, each with its opacity;
// empty where the picture has no texture.
std::vector<engine::Color> TexelsUnder(const Element& picture, const Polygon& shape) {
  const engine::Image& image = *picture.image;
  const auto& sprite = image.sprite();
  const auto* texture = sprite ? dynamic_cast<const engine::Texture2D*>(sprite->texture.get()) : nullptr;
  std::vector<engine::Color> texels;
  if (!texture) return texels;
  // The picture's unrotated rectangle on the screen, as an origin and two edges.
  const engine::Rect box = image.drawnRect();
  const glm::mat4 toWorld = image.transform()->localToWorldMatrix();
  const engine::Canvas* canvas = image.canvas();
  const auto screen = [&](glm::vec2 p) {
    const glm::vec3 world(toWorld * glm::vec4(p, 0.0f, 1.0f));
    return canvas ? canvas->WorldToScreenPoint(world) : glm::vec2(world);
  };
  const glm::vec2 origin = screen(box.min()), across = screen({box.xMax(), box.yMin()}) - origin,
                  up = screen({box.xMin(), box.yMax()}) - origin;
  // Twice the area of the triangle the two edges span. Near zero the picture has collapsed to a
  // line or a point, and the division by `det` below would be meaningless.
  const float det = across.x * up.y - across.y * up.x;
  if (std::abs(det) < 1e-6f) return texels;
  const engine::Rect bounds = Bounds(shape);
  // Eight steps make nine points each way, so at most 81 texels are read however large the shape
  // is.
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      const glm::vec2 p = bounds.min() + bounds.size() * glm::vec2(i, j) / static_cast<float>(kSteps);
      if (!Contains(shape, p)) continue;
      const glm::vec2 d = p - origin;
      // Solves d = u * across + v * up. With across (200, 0), up (0, 100) and d (50, 50), det is
      // 20000 and uv is (0.25, 0.5).
      const glm::vec2 uv{(d.x * up.y - d.y * up.x) / det, (across.x * d.y - across.y * d.x) / det};
      if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) continue;
      const glm::ivec2 texel = glm::ivec2(sprite->rectPosition + uv * sprite->rectSize);
      // A uv of exactly 1 lands one past the sprite's last texel, which may be past the texture
      // too, hence the bounds test.
      if (texel.x < texture->width() && texel.y < texture->height()) texels.push_back(texture->GetPixel(texel.x, texel.y));
    }
  }
  return texels;
}

// Whether a picture's opaque pixels lie over some of a shape.
bool HidesPartOf(const Element& picture, const Polygon& shape) {
  const engine::Image& image = *picture.image;
  // With no texture to read, the picture counts as opaque all over.
  if (!image.sprite() || !dynamic_cast<const engine::Texture2D*>(image.sprite()->texture.get())) return true;
  for (const engine::Color& texel : TexelsUnder(picture, shape)) {
    if (texel.a >= kOpaque) return true;
  }
  return false;
}

// The colours a picture shows under a shape: its sprite's opaque texels there (or its
// placeholder colour), times the picture's own colour.
std::vector<engine::Color> ColorsUnder(const Element& picture, const Polygon& shape) {
  const engine::Image& image = *picture.image;
  const engine::Color c = image.drawColor();
  const auto tinted = [c](engine::Color t) { return engine::Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a}; };
  std::vector<engine::Color> colors;
  for (const engine::Color& texel : TexelsUnder(picture, shape)) {
    if (texel.a >= kOpaque) colors.push_back(tinted(texel));
  }
  // The list must not stay empty: CheckContrast would then compare 0 >= 0 and report a fault for
  // every run.
  if (colors.empty()) colors.push_back(tinted(image.sprite() ? image.sprite()->placeholderColor : engine::Color::White()));
  return colors;
}

engine::Rect Bounds(const Polygon& polygon) {
  glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (const glm::vec2 p : polygon) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return engine::Rect::FromMinMax(lo, hi);
}

// The screen shape of a rectangle of the element's local space.
Polygon OnScreen(const engine::Transform& at, const engine::Canvas& canvas, glm::vec2 lo, glm::vec2 hi) {
  const glm::mat4 toWorld = at.localToWorldMatrix();
  Polygon shape;
  // The corners go around the rectangle, not row by row, because Cut, Area and Contains take
  // neighbours in the list as edges.
  for (const glm::vec2 p : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
    shape.push_back(canvas.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(p, 0.0f, 1.0f))));
  }
  if (const auto clip = engine::RectMask::ClipRectAt(at)) shape = CutTo(shape, *clip);
  return shape;
}

// Every canvas must be walked before Faults is called, since the background marks and the pairs
// need the whole list. The scene must stay alive until then, as the elements point into it.
class Survey {
 public:
  // Visits a parent before its children, and the children in turn, so that Add numbers the
  // elements in drawing order.
  void Walk(const engine::Canvas& canvas, const engine::Transform& at) {
    const engine::GameObject* object = at.gameObject();
    // Ends the walk for the whole branch, not just for this object.
    if (!object->activeInHierarchy()) return;
    for (const engine::Component* component : object->GetAllComponents()) {
      if (!component || !component->isActiveAndEnabled()) continue;
      if (const auto* text = dynamic_cast<const engine::Text*>(component)) {
        AddText(canvas, *text);
      } else if (const auto* image = dynamic_cast<const engine::Image*>(component)) {
        AddPicture(canvas, *image);
      } else if (dynamic_cast<const engine::Button*>(component)) {
        // The cast is unchecked: a button is expected to sit on an object with a RectTransform.
        const auto* rect = static_cast<const engine::RectTransform*>(&at);
        Add({Kind::Button, &at, nullptr, nullptr, 0, OnScreen(at, canvas, rect->rect().min(), rect->rect().max())});
      }
    }
    for (const engine::Transform* child : at.children()) Walk(canvas, *child);
  }

  std::vector<std::string> Faults() {
    // Comes first because both loops below read `background`.
    MarkBackground();
    for (const Element& e : elements_) {
      if (e.kind != Kind::Picture) CheckOnScreen(e);
      if (e.kind == Kind::Text && !e.background) CheckContrast(e);
    }
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const Element& a = elements_[i];
      if (a.kind == Kind::Picture || a.background) continue;
      // Starting past i meets each pair once and makes b the one drawn later, so only b can cover
      // a.
      for (std::size_t j = i + 1; j < elements_.size(); ++j) {
        const Element& b = elements_[j];
        if (b.background || Related(a, b) || Depth(a.shape, b.shape) <= kTolerance) continue;
        // Two texts or buttons may not share room, whichever is on top. A later picture is a fault
        // only over a text, and only where its texels are opaque; over a button it is accepted.
        if (b.kind != Kind::Picture) {
          Report(Describe(a) + " overlaps " + Describe(b));
        } else if (a.kind == Kind::Text && !b.layer && HidesPartOf(b, a.shape)) {
          Report(Describe(a) + " is covered by " + Describe(b));
        }
      }
    }
    return faults_;
  }

 private:
  void Add(Element element) {
    // Less than one square pixel is left, as when masks cut the element away entirely.
    if (Area(element.shape) < 1.0f) return;
    // Replaces the 0 the callers pass. Nothing is ever removed, so `order` stays equal to the
    // index, across canvases too.
    element.order = static_cast<int>(elements_.size());
    elements_.push_back(std::move(element));
  }

  void AddText(const engine::Canvas& canvas, const engine::Text& text) {
    if (text.displayedText().empty() || text.drawColor().a < kVisible) return;
    const engine::TextLayout layout = text.layout();
    const engine::Rect box = text.rectTransform()->rect();
    // Compared in local units before any mask applies, so a text scrolled out of view is reported
    // as well. In a box 100 wide, a layout 101 wide passes and one 102 wide does not.
    if (layout.truncated || layout.width > box.width + kTolerance || layout.height > box.height + kTolerance) {
      std::ostringstream fault;
      fault << PathOf(text.transform()) << " \"" << text.displayedText() << "\" needs " << layout.width << " x "
            << layout.height << " in a box of " << box.width << " x " << box.height;
      Report(fault.str());
    }
    if (layout.lines.empty()) return;
    float left = std::numeric_limits<float>::infinity(), right = -left;
    for (const engine::TextLine& line : layout.lines) {
      left = std::min(left, line.position.x);
      right = std::max(right, line.position.x + line.width);
    }
    const float top = layout.lines.front().position.y;
    // The shape hugs the lines rather than the text's box, so a box's empty room does not count as
    // an overlap.
    Add({Kind::Text, text.transform(), &text, nullptr, 0, OnScreen(*text.transform(), canvas, {left, top - layout.height}, {right, top})});
  }

  void AddPicture(const engine::Canvas& canvas, const engine::Image& image) {
    if (image.drawColor().a < kLayer) return;
    const engine::Rect box = image.drawnRect();
    Polygon shape = OnScreen(*image.transform(), canvas, box.min(), box.max());
    // A filled picture shows part of its rectangle. A radial fill past its half is no longer
    // convex and counts as the whole.
    const bool radial = image.fillMethod() != engine::FillMethod::Horizontal && image.fillMethod() != engine::FillMethod::Vertical;
    // A radial fill of 0.5 is cut to its fan and one of 0.75 counts as whole, while a horizontal
    // fill of 0.75 is still cut.
    if (image.type() == engine::ImageType::Filled && image.fillAmount() < 1.0f && !(radial && image.fillAmount() > 0.5f)) {
      Polygon local = engine::FillFan(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise());
      if (local.size() < 3) return;
      const glm::mat4 toWorld = image.transform()->localToWorldMatrix();
      for (glm::vec2& p : local) {
        // The fan's points are fractions of the box: (0.5, 1) in a box at (10, 20) sized 200 x 100
        // becomes (110, 120) before the transform.
        p = canvas.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(box.min() + p * box.size(), 0.0f, 1.0f)));
      }
      shape = local;
      if (const auto clip = engine::RectMask::ClipRectAt(*image.transform())) shape = CutTo(shape, *clip);
    }
    Element picture{Kind::Picture, image.transform(), nullptr, &image, 0, std::move(shape)};
    const engine::Rect bounds = Bounds(picture.shape);
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    picture.layer = bounds.xMin() <= kTolerance && bounds.yMin() <= kTolerance && bounds.xMax() >= width - kTolerance &&
                    bounds.yMax() >= height - kTolerance;
    // An opacity of 0.3 is kept for a picture that spans the screen, such as a dimming layer, and
    // dropped for a smaller one.
    if (!picture.layer && image.drawColor().a < kOpaque) return;
    Add(std::move(picture));
  }

  // Whatever a whole-screen picture is drawn over, except what holds it, is out of play.
  void MarkBackground() {
    for (const Element& layer : elements_) {
      if (!layer.layer) continue;
      for (Element& e : elements_) {
        // The layer's ancestors are spared because they hold it. If the layer has order 5,
        // unrelated elements 0 to 4 go out of play and 6 stays in.
        if (e.order < layer.order && !layer.transform->IsChildOf(e.transform)) e.background = true;
      }
    }
  }

  void CheckOnScreen(const Element& e) {
    const engine::Rect bounds = Bounds(e.shape);
    const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
    const bool outside = bounds.xMax() <= 0 || bounds.yMax() <= 0 || bounds.xMin() >= width || bounds.yMin() >= height;
    // Wholly off the screen counts as put away. On a screen 1000 wide, an element from 1000 to
    // 1200 is skipped and one from 900 to 1200 is reported.
    if (outside) return;
    if (bounds.xMin() < -kTolerance || bounds.yMin() < -kTolerance || bounds.xMax() > width + kTolerance ||
        bounds.yMax() > height + kTolerance) {
      std::ostringstream fault;
      fault << Describe(e) << " leaves the screen: (" << bounds.xMin() << ", " << bounds.yMin() << ") to ("
            << bounds.xMax() << ", " << bounds.yMax() << ") on " << width << " x " << height;
      Report(fault.str());
    }
  }

  // Against the topmost picture drawn before it under its middle: a fault when most of what it
  // shows under the text is too close to the text's colours.
  void CheckContrast(const Element& e) {
    glm::vec2 middle(0.0f);
    for (const glm::vec2 p : e.shape) middle += p / static_cast<float>(e.shape.size());
    // Goes backwards through the drawing order, so the first match is the topmost backdrop. If
    // there is none, the text is not judged.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
      if (it->order >= e.order || it->kind != Kind::Picture || it->image->drawColor().a < kOpaque ||
          !Contains(it->shape, middle)) {
        continue;
      }
      // A see-through picture shows a blend with what lies under it, which is not known here.
      if (it->image->drawColor().a < kSolid) return;
      const std::vector<engine::Color> backs = ColorsUnder(*it, e.shape);
      for (const engine::TextRun& run : e.text->runs()) {
        const auto close = std::count_if(backs.begin(), backs.end(), [&run](engine::Color back) {
          return Contrast(run.color, back) < kLeastContrast;
        });
        // Half is enough: 5 close colours out of 10 make a fault. Each run is judged by its own
        // colour.
        if (2 * close >= static_cast<std::ptrdiff_t>(backs.size())) {
          std::ostringstream fault;
          fault << Describe(e) << " is hard to read on " << Describe(*it) << ": contrast under " << kLeastContrast
                << " over most of it";
          Report(fault.str());
        }
      }
      // The topmost solid picture settles it; those further down do not show there.
      return;
    }
  }

  void Report(std::string fault) {
    // Two runs of one text can produce the same sentence, which is kept once.
    if (std::find(faults_.begin(), faults_.end(), fault) == faults_.end()) faults_.push_back(std::move(fault));
  }

  std::vector<Element> elements_;
  std::vector<std::string> faults_;
};

}  // namespace

// Without a CanvasUpdateSystem nothing is walked and the answer is empty.
std::vector<std::string> LayoutFaults() {
  Survey survey;
  if (const auto* system = engine::Engine::Current().FindSystem<engine::CanvasUpdateSystem>()) {
    std::vector<engine::Canvas*> canvases = system->CanvasesTopFirst();
    // The list comes top first, so it is walked in reverse to let later elements lie above earlier
    // ones.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) survey.Walk(**it, *(*it)->transform());
  }
  return survey.Faults();
}

}  // namespace testing_support
