/*
 * Draws the world pieces one camera sees into a software depth raster. Paint gathers the camera's
 * matrices and viewport in a View, draws opaque meshes at once and queues translucent meshes,
 * sprites, bursts and covers, which it then sorts and draws over them. Sprites, covers and meshes
 * that may need cutting pass through View::Fill, which clips and projects them; a mesh wholly
 * inside the guard band skips this and uses the corners PlaceCorners has projected, and particles
 * are filled as discs. The queue, the corners and the cover pixels are members reused from call to
 * call, so one painter cannot run two paints at a time.
 */
#include "app/desktop/display/world_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/display/erase_cover.h"
#include "app/desktop/display/mesh_triangles.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/rendering/erase_surface.h"
#include "engine/rendering/mesh_renderer_base.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen/screen.h"

namespace desktop {

namespace {

// The brightness of a face turned away from the light; one facing it straight on gets 1.
constexpr float kAmbient = 0.55f;
// A burst spreads this far (world units, times the object's scale) over a particle's life.
constexpr float kBurstRadius = 0.6f;
// A particle's radius at birth, in world units times the object's scale; DrawBurst shrinks it with
// age.
constexpr float kParticleSize = 0.07f;
// Triangles are cut at this many half-screens beyond the edges, which keeps the pixel
// coordinates of the rest small.
constexpr float kGuardBand = 4.0f;

// A corner before the division by w. Position and uv both vary linearly here, so a cut edge can
// interpolate them with the same factor.
struct ClipVertex {
  glm::vec4 clip;
  glm::vec2 uv;
};

// What a polygon is cut to: the near plane and the guard band, as planes in clip space.
const glm::vec4 kClipPlanes[] = {
    {0, 0, 1, 1}, {-1, 0, 0, kGuardBand}, {1, 0, 0, kGuardBand}, {0, -1, 0, kGuardBand}, {0, 1, 0, kGuardBand}};

// The clip-space w below which a point is taken to be at the camera.
constexpr float kNearestW = 1e-7f;

// Normals under a transform: the cofactor matrix needs no inverse, so a transform scaled to
// zero along one axis still gives the faces across that axis their direction.
glm::mat3 NormalMatrix(const glm::mat4& m) {
  // Scaled by (2, 1, 0), the first two columns come out zero and the third is (0, 0, 2), so faces
  // across z keep their normal. A mirroring transform has a negative determinant, which would turn
  // the normals inwards, hence the change of sign.
  const glm::vec3 a(m[0]), b(m[1]), c(m[2]);
  glm::mat3 cofactor(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
  return glm::dot(a, glm::cross(b, c)) < 0 ? -cofactor : cofactor;
}

// The SplitMix64 step: neighbouring inputs give unrelated bits, and the same input gives the same
// bits in every frame. The products are meant to wrap, which unsigned arithmetic allows.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and never rounds
// up to 1.
float Unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24); }

// The piece's component when it is a T.
template <class T>
const T* As(const WorldPiece& piece) {
  const auto* component = std::get_if<const T*>(&piece.what);
  return component ? *component : nullptr;
}

}  // namespace

// The normal may have any length, since NormalMatrix scales it along with the shape. A zero or NaN
// normal gets the ambient light alone. A cosine of 0.5 to the light gives 0.55 + 0.45 * 0.5 =
// 0.775.
float FaceLight(const glm::vec3& worldNormal) {
  static const glm::vec3 toLight = glm::normalize(glm::vec3(0.35f, 1.0f, -0.6f));
  const float length = glm::length(worldNormal);
  if (!(length > 0)) return kAmbient;
  return kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(worldNormal / length, toLight));
}

// The camera's values for one Paint, worked out once. Queued draws refer to it, so it has to
// outlive the queue's last draw.
struct WorldPainter::View {
  glm::mat4 viewProjection;
  glm::mat4 worldToCamera;
  glm::vec3 position;
  glm::vec3 forward;
  bool orthographic;
  float left, top, width, height;  // the viewport in output pixels, origin top-left
  float focalPixels;               // pixels per world unit at distance 1 (orthographic: anywhere)

  // The caller must have made sure that w is above zero. The y term is turned over because output
  // rows grow downwards: ndc y 1 is the viewport's top row.
  glm::vec3 Project(const glm::vec4& clip) const {
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {left + (ndc.x * 0.5f + 0.5f) * width, top + (0.5f - ndc.y * 0.5f) * height, ndc.z};
  }

  // A point in front of the camera on the output, its texture coordinate left for the caller.
  RasterVertex ToRaster(const glm::vec4& clip) const {
    const glm::vec3 p = Project(clip);
    return {glm::vec2(p), p.z, 1.0f / clip.w, glm::vec2(0.0f)};
  }

  float ViewDepth(const glm::vec3& world) const { return (worldToCamera * glm::vec4(world, 1.0f)).z; }

  // Whether the side of a surface with this normal at this point faces the camera.
  bool Faces(const glm::vec3& normal, const glm::vec3& at) const {
    // Orthographic rays all run along forward, so the point does not matter there; in perspective
    // the direction to the camera depends on it. A surface seen exactly edge-on does not count as
    // facing.
    return orthographic ? glm::dot(normal, forward) < 0 : glm::dot(normal, position - at) > 0;
  }

  // Cuts a convex polygon to the near plane and the guard band, projects it and fills it.
  void Fill(const ClipVertex* corners, int count, const RasterPaint& paint, DepthRaster& raster) const {
    // Cutting a convex polygon by a plane adds at most one corner, so a quad has at most 9 after
    // the five planes and 16 is ample. The count is not checked before the copy, so callers must
    // stay within 16; those here pass 3 or 4.
    std::array<ClipVertex, 16> a, b;
    std::copy(corners, corners + count, a.begin());
    int n = count;
    for (const glm::vec4& plane : kClipPlanes) {
      int m = 0;
      for (int i = 0; i < n && m + 2 <= static_cast<int>(b.size()); ++i) {
        const ClipVertex& p = a[i];
        const ClipVertex& q = a[(i + 1) % n];
        const float dp = glm::dot(plane, p.clip), dq = glm::dot(plane, q.clip);
        if (dp >= 0) b[m++] = p;
        if ((dp >= 0) != (dq >= 0)) {
          // The two distances lie on different sides, so the divisor is not zero. With 3 at p and
          // -1 at q the cut is at 0.75 of the way from p.
          const float t = dp / (dp - dq);
          b[m++] = {p.clip + (q.clip - p.clip) * t, p.uv + (q.uv - p.uv) * t};
        }
      }
      std::swap(a, b);
      n = m;
      if (n < 3) return;
    }
    std::array<RasterVertex, 16> projected;
    for (int i = 0; i < n; ++i) {
      // The guard planes leave no negative w, but one near zero can remain and would send the
      // projection towards infinity, so such a polygon is dropped.
      if (!(a[i].clip.w > kNearestW)) return;
      projected[i] = ToRaster(a[i].clip);
      // uv divided by w is linear across the output, unlike uv itself, so textures keep their
      // perspective when it is interpolated with invW.
      projected[i].uvOverW = a[i].uv * projected[i].invW;
    }
    for (int i = 1; i + 1 < n; ++i) raster.FillTriangle(projected[0], projected[i], projected[i + 1], paint);
  }

  // The rectangle from `lo` to `hi` of a local XY plane, its texture coordinates from `uvLo`
  // at `lo` to `uvHi` at `hi`.
  void FillQuad(const glm::mat4& model, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                const RasterPaint& paint, DepthRaster& raster) const {
    // Corners and texture coordinates are listed in the same order. uvLo may be larger than uvHi,
    // which mirrors the picture.
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    const glm::vec2 uv[4] = {{uvLo.x, uvLo.y}, {uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}};
    std::array<ClipVertex, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = {viewProjection * model * glm::vec4(local[i], 0.0f, 1.0f), uv[i]};
    Fill(corners.data(), 4, paint, raster);
  }
};

void WorldPainter::Paint(const engine::Camera& camera, const std::vector<WorldPiece>& pieces, DepthRaster& raster) {
  const engine::Rect pixels = camera.pixelRect();
  View view;
  view.worldToCamera = camera.worldToCameraMatrix();
  view.viewProjection = camera.projectionMatrix() * view.worldToCamera;
  view.position = camera.transform()->position();
  view.forward = camera.transform()->forward();
  view.orthographic = camera.orthographic();
  view.left = pixels.x;
  // The camera's rectangle counts from the bottom: on a screen 1080 high, a viewport from 0 to 540
  // starts at output row 540.
  view.top = static_cast<float>(engine::Screen::height()) - pixels.yMax();
  view.width = pixels.width;
  view.height = pixels.height;
  // Orthographic: 1080 pixels at size 5 give 108 per unit. Perspective: 1000 pixels at 90 degrees
  // give 500 per unit at distance 1, so 50 at distance 10.
  view.focalPixels = camera.orthographic() ? pixels.height / (2.0f * camera.orthographicSize())
                                           : pixels.height * 0.5f / std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
  raster.SetViewport(static_cast<int>(std::lround(view.left)), static_cast<int>(std::lround(view.top)),
                     static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height)));

  // Cleared here as well as at the end, since a draw that throws would skip the clearing there.
  blended_.clear();
  for (const WorldPiece& piece : pieces) {
    const std::uint64_t order = piece.object->creationOrder();
    const float depth = view.ViewDepth(piece.object->transform()->position());
    if (const auto* mesh = As<engine::MeshRendererBase>(piece)) {
      const auto material = mesh->sharedMaterial();
      // The material's colour alone decides this, not its texture; a mesh with no material counts
      // as opaque.
      if (material && material->color().a < 1.0f) {
        // Sorted by the centre of its bounds, as the shape may lie away from its object's
        // position. The mesh pointer is copied into the closure, while the view and raster are
        // held by reference.
        blended_.push_back({0, view.ViewDepth(mesh->bounds().center), order, [=, this, &view, &raster] {
                              DrawMesh(*mesh, view, raster);
                            }});
      } else {
        // Opaque meshes need no sorting, as the depth they write settles which is in front. All of
        // them are in the raster before the first queued item is drawn.
        DrawMesh(*mesh, view, raster);
      }
    } else if (const auto* sprite = As<engine::SpriteRenderer>(piece)) {
      blended_.push_back({sprite->sortingOrder(), depth, order, [=, this, &view, &raster] {
                            DrawSprite(*sprite, view, raster);
                          }});
    } else if (const auto* particles = As<engine::ParticleSystem>(piece)) {
      if (particles->particleCount() > 0) {
        blended_.push_back({0, depth, order, [=, this, &view, &raster] { DrawBurst(*particles, view, raster); }});
      }
    } else if (const auto* cover = As<engine::EraseSurface>(piece)) {
      blended_.push_back({0, depth, order, [=, this, &view, &raster] { DrawCover(*cover, view, raster); }});
    }
  }
  // Sorting order comes before depth, so a sprite of order 1 is drawn after all translucent
  // meshes, which have order 0, however far off it is. Within an order the larger view depth goes
  // first, and ties keep the order of the pieces.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  for (const Blended& item : blended_) item.draw();
  // The closures refer to the local view, so none may remain after the return.
  blended_.clear();
}

void WorldPainter::DrawMesh(const engine::MeshRendererBase& renderer, const View& view, DepthRaster& raster) {
  const engine::Mesh& mesh = renderer.mesh();
  const MeshTriangles& shape = UnitTriangles(mesh.shape);
  const auto material = renderer.sharedMaterial();
  const engine::Color color = material ? material->color() : engine::Color::White();
  RasterPaint paint;
  // A translucent surface that wrote depth would hide things drawn after it that should show
  // through.
  paint.writeDepth = color.a >= 1.0f;
  glm::vec2 uvScale(1.0f), uvOffset(0.0f);
  if (material) {
    paint.texture = images_.Find(material->mainTexture());
    uvScale = material->mainTextureScale();
    uvOffset = material->mainTextureOffset();
  }
  const glm::mat4 model = renderer.transform()->localToWorldMatrix() * glm::scale(glm::mat4(1.0f), mesh.size);
  if (paint.texture) {
    // How many texels of the texture's width fall on a pixel across the shape, for its mip level.
    const engine::Bounds bounds = renderer.bounds();
    // An estimate from the longest side of the bounds: 2 units at distance 10 with 500 focal
    // pixels cover 100 pixels, and a 512 texel texture repeated twice is 1024 texels, so the ratio
    // is 10.24. The lower limit on distance avoids dividing by zero at the camera.
    const float across = std::max({bounds.size.x, bounds.size.y, bounds.size.z});
    const float distance = std::max(std::abs(view.ViewDepth(bounds.center)), 1e-3f);
    const float pixels = across * (view.orthographic ? view.focalPixels : view.focalPixels / distance);
    const float texels = std::max(paint.texture.width * std::abs(uvScale.x), paint.texture.height * std::abs(uvScale.y));
    if (pixels > 0) paint.texture = images_.Find(material->mainTexture(), texels / pixels);
  }
  const Placement placement = fastShapes_ ? PlaceCorners(shape, model, view) : Placement::Clipped;
  if (placement == Placement::Outside) return;
  // With fast shapes off, corners_ still holds some earlier shape, so the Clipped case works its
  // corners out again from the triangle.
  const bool fromCorners = placement != Placement::Clipped;
  const glm::mat3 normals = NormalMatrix(model);
  for (const MeshTriangle& triangle : shape.triangles) {
    std::array<ClipVertex, 3> corners;
    glm::vec3 center(0.0f);
    for (int i = 0; i < 3; ++i) {
      const Corner* corner = fromCorners ? &corners_[triangle.corners[i]] : nullptr;
      const glm::vec4 world = corner ? corner->world : model * glm::vec4(triangle.positions[i], 1.0f);
      center += glm::vec3(world) / 3.0f;
      corners[i] = {corner ? corner->clip : view.viewProjection * world, triangle.uvs[i] * uvScale + uvOffset};
    }
    glm::vec3 normal = normals * triangle.normal;
    // A shape flattened by its scale can leave a face without a normal; it is then drawn in
    // ambient light without a facing test.
    const bool hasNormal = glm::dot(normal, normal) > 0;
    if (hasNormal && !view.Faces(normal, center)) {
      // The front of a closed shape hides its back faces. An open one can be seen from behind, so
      // its normal is turned to light the side in view.
      if (shape.closed) continue;
      normal = -normal;
    }
    const float light = FaceLight(normal);
    paint.color = {color.r * light, color.g * light, color.b * light, color.a};
    if (placement != Placement::Inside) {
      view.Fill(corners.data(), 3, paint, raster);
      continue;
    }
    // Wholly inside the guard band: the corners as projected once, which is what cutting the
    // triangle (to nothing) would have given.
    std::array<RasterVertex, 3> projected;
    for (int i = 0; i < 3; ++i) {
      projected[i] = corners_[triangle.corners[i]].projected;
      // Triangles may share a corner and still have different texture coordinates there, so these
      // are not kept with the projected corner.
      projected[i].uvOverW = corners[i].uv * projected[i].invW;
    }
    raster.FillTriangle(projected[0], projected[1], projected[2], paint);
  }
}

// Transforms each distinct corner once and sorts the shape into one of three cases. Outside needs
// all corners beyond the same side of the view, so a shape past two different sides is not ruled
// out. Inside is tested against the wider guard band: x at 3w is off the screen yet needs no
// cutting.
WorldPainter::Placement WorldPainter::PlaceCorners(const MeshTriangles& shape, const glm::mat4& model, const View& view) {
  corners_.resize(shape.corners.size());
  // Per side of the view (right, left, top, bottom, near) whether every corner is beyond it.
  bool beyond[5] = {true, true, true, true, true};
  bool inside = true;
  for (std::size_t i = 0; i < shape.corners.size(); ++i) {
    Corner& corner = corners_[i];
    corner.world = model * glm::vec4(shape.corners[i], 1.0f);
    corner.clip = view.viewProjection * corner.world;
    const glm::vec4& c = corner.clip;
    const bool out[5] = {c.x > c.w, c.x < -c.w, c.y > c.w, c.y < -c.w, glm::dot(kClipPlanes[0], c) < 0};
    for (int side = 0; side < 5; ++side) beyond[side] = beyond[side] && out[side];
    for (const glm::vec4& plane : kClipPlanes) inside = inside && glm::dot(plane, c) >= 0;
    inside = inside && c.w > kNearestW;
  }
  // A shape without corners leaves all five flags true and so counts as Outside.
  if (std::find(std::begin(beyond), std::end(beyond), true) != std::end(beyond)) return Placement::Outside;
  if (!inside) return Placement::Clipped;
  for (Corner& corner : corners_) corner.projected = view.ToRaster(corner.clip);
  return Placement::Inside;
}

void WorldPainter::DrawSprite(const engine::SpriteRenderer& renderer, const View& view, DepthRaster& raster) {
  const auto& sprite = renderer.sprite();
  if (!sprite) return;
  const engine::Bounds bounds = renderer.localBounds();
  RasterPaint paint;
  // Without this, the sprite's edges could pick up texels from the opposite side of the texture.
  paint.repeat = false;
  paint.writeDepth = false;
  engine::Color color = renderer.color();
  glm::vec2 uvLo(0.0f), uvHi(1.0f);
  paint.texture = images_.Find(sprite->texture);
  if (paint.texture) {
    const glm::vec2 size(paint.texture.width, paint.texture.height);
    // Rows are not turned over here, unlike for SDL: v grows upwards from the texture's bottom
    // row.
    uvLo = sprite->rectPosition / size;
    uvHi = (sprite->rectPosition + sprite->rectSize) / size;
  } else {
    const engine::Color p = sprite->placeholderColor;
    color = {color.r * p.r, color.g * p.g, color.b * p.b, color.a * p.a};
  }
  // Swapping texture coordinates mirrors the picture while the quad stays in place.
  if (renderer.flipX()) std::swap(uvLo.x, uvHi.x);
  if (renderer.flipY()) std::swap(uvLo.y, uvHi.y);
  paint.color = color;
  view.FillQuad(renderer.transform()->localToWorldMatrix(), glm::vec2(bounds.min()), glm::vec2(bounds.max()), uvLo, uvHi,
                paint, raster);
}

void WorldPainter::DrawBurst(const engine::ParticleSystem& particles, const View& view, DepthRaster& raster) {
  const engine::Transform& transform = *particles.transform();
  const glm::vec4 clip = view.viewProjection * glm::vec4(transform.position(), 1.0f);
  // The burst is judged by its centre, so it disappears as a whole once that is behind the camera
  // or before the near plane.
  if (!(clip.w > 1e-7f) || clip.z < -clip.w) return;
  // The particles spread on the output around this one point and share its depth, so a burst looks
  // the same from every side.
  const glm::vec3 center = view.Project(clip);
  const glm::vec3 scale = glm::abs(transform.lossyScale());
  const float units = std::max({scale.x, scale.y, scale.z});
  const float pixelsPerUnit = view.orthographic ? view.focalPixels : view.focalPixels / clip.w;
  const float lifetime = std::max(particles.startLifetime(), 1e-3f);
  const double now = engine::Time::timeAsDouble();

  // Particles carry only their age, so each takes its direction from its birth time and its
  // place among the particles born with it, which stay the same for its whole life.
  std::int64_t previousBirth = 0;
  std::uint64_t sibling = 0;
  bool first = true;
  for (const engine::ParticleSystem::Particle& particle : particles.particles()) {
    // Time and age advance together, so the difference stays put: at 12.5 s an age of 0.5 s gives
    // 12000. Rounding to milliseconds absorbs small floating-point differences.
    const std::int64_t birth = std::llround((now - particle.age) * 1000.0);
    // Counts particles born in the same millisecond, which works because it compares neighbours:
    // those born together must be adjacent in the list.
    sibling = (!first && birth == previousBirth) ? sibling + 1 : 0;
    previousBirth = birth;
    first = false;
    const std::uint64_t bits = Mix(static_cast<std::uint64_t>(birth) * 1315423911ull + sibling);
    const float angle = Unit(bits) * 2.0f * std::numbers::pi_v<float>;
    // Mixed again so that speed does not follow from angle; it ranges from 0.35 to 1.
    const float speed = 0.35f + 0.65f * Unit(Mix(bits));
    const float t = std::clamp(particle.age / lifetime, 0.0f, 1.0f);
    // Starts a little way out rather than at the centre: at 100 pixels per unit, scale 1 and speed
    // 1, it goes from 9 pixels to 60.
    const float reach = kBurstRadius * units * pixelsPerUnit * speed * (0.15f + 0.85f * t);
    const glm::vec2 at = glm::vec2(center) + glm::vec2(std::cos(angle), -std::sin(angle)) * reach;
    // Shrinks to 40% over its life, but not below 1.5 pixels, so distant bursts remain visible.
    const float radius = std::max(1.5f, kParticleSize * units * pixelsPerUnit * (1.0f - 0.6f * t));
    const engine::Color c = particle.color;
    raster.FillDisc(at, radius, center.z, c.WithAlpha(c.a * (1.0f - t)));
  }
}

void WorldPainter::DrawCover(const engine::EraseSurface& surface, const View& view, DepthRaster& raster) {
  RasterPaint paint;
  // The scratch buffer is shared by all covers, which works because each is filled and drawn
  // before the next one starts.
  paint.texture = CoverPixels(surface, coverPixels_);
  if (!paint.texture) return;
  paint.repeat = false;
  paint.writeDepth = false;
  const glm::vec2 lo = surface.rectMin(), hi = surface.rectMin() + surface.rectSize();
  view.FillQuad(surface.transform()->localToWorldMatrix(), lo, hi, {0, 0}, {1, 1}, paint, raster);
}

}  // namespace desktop
