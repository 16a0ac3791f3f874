#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;
class VerticalLayoutGroup;

// Keeps the enabled canvases and layouts, and brings them up to date twice a frame: at the
// frame start (after input, before pointer routing) and after LateUpdate (for what is drawn).
// Layouts re-flow every time, so a child that was switched off or on is caught even though
// nothing tells its parent.
class CanvasUpdateSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -150;
  int order() const override { return kOrder; }
  void OnFrameStart() override { UpdateAll(); }
  void OnAfterLateUpdate() override { UpdateAll(); }

  // Called by canvases and layouts as they are enabled and disabled; adding one twice keeps
  // one entry, removing one that is not there does nothing, and destroyed ones drop out.
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(VerticalLayoutGroup* layout);
  void Remove(VerticalLayoutGroup* layout);

  // Places every active canvas, then re-flows every active layout; an exception from one is
  // logged and the rest still run.
  void UpdateAll();
  // Root canvases, the one drawn on top first.
  std::vector<Canvas*> CanvasesTopFirst() const;

 private:
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<VerticalLayoutGroup>> layouts_;
};

}  // namespace engine
