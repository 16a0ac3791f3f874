#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ray.h"
#include "engine/screen/rect.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasRenderMode {
  // Drawn over everything; world units of its elements are screen pixels.
  ScreenSpaceOverlay,
  // A plane facing a camera at planeDistance, filling the camera's view; without a camera it
  // behaves as an overlay.
  ScreenSpaceCamera,
};

// The root of a UI tree. The canvas drives its own RectTransform: it covers the screen (or the
// camera's view) with a size of the covered pixels divided by its scale factor, which comes
// from a CanvasScaler on the same object, or is 1. Only the outermost canvas of a hierarchy
// acts as one; a Canvas below another canvas has no effect of its own.
//
// Draw order: overlay canvases over camera canvases, then a higher sorting order over a lower
// one, then the one later in the hierarchy over an earlier one; inside a canvas, later
// siblings draw over earlier ones and children over their parents.
class Canvas : public Behaviour {
 public:
  // Overlay at first; setting the mode or the camera places the canvas again at once. The
  // camera is held weakly: once it is destroyed the canvas reads null and acts as an overlay.
  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  // World units from the camera to the canvas plane (100 at first), read in camera mode only;
  // a distance that is not positive throws std::invalid_argument and changes nothing.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // Among canvases of the same mode, a higher order draws on top and is hit first (0 at first).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit: the enabled CanvasScaler's factor for pixelRect(), else 1.
  float scaleFactor() const;
  // False when any ancestor carries a Canvas (enabled or not); only a root canvas is placed.
  bool isRootCanvas() const;
  // The canvas's own RectTransform; Awake adds one, so it is null only before Awake.
  RectTransform* rectTransform() const;
  // The camera the canvas is shown through, or null for an overlay.
  Camera* viewCamera() const;
  // The screen pixels the canvas covers.
  Rect pixelRect() const;

  // The screen pixel a world point falls on through viewCamera(); for an overlay, where world
  // units are pixels, the point's x and y as they are.
  glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
  // A world-space ray through a screen point towards the canvas (along +Z for an overlay).
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // Places the canvas for the current screen and camera; the frame does this on its own. Does
  // nothing for a canvas below another canvas or without a RectTransform.
  void Refresh();
  // Active, enabled graphics in the order they are drawn (the last on top).
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  // Places every canvas and re-flows every layout now rather than at the next frame's start.
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
};

}  // namespace engine
