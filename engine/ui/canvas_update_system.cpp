/*
 * Holds the registered canvases and layouts by Ref and runs through them on each update, canvases
 * before layouts. Entries whose object is gone are skipped when read and erased at the next add or
 * remove on the same list. The same canvas list, filtered to active roots and sorted, gives the
 * order for hit tests.
 */
#include "engine/ui/canvas_update_system.h"

#include <algorithm>

#include "engine/core/exception_boundary.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  // A second add of the same item changes nothing, so it is not updated twice in one pass.
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

// Sibling indices from the root down: comparing two paths gives the hierarchy order.
std::vector<int> HierarchyPath(const Transform* t) {
  std::vector<int> path;
  for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  // Collected from the leaf upwards, so it is reversed to let the root's index count first.
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

void CanvasUpdateSystem::Add(Canvas* canvas) { AddOnce(canvases_, canvas); }
void CanvasUpdateSystem::Remove(Canvas* canvas) { RemoveItem(canvases_, canvas); }
void CanvasUpdateSystem::Add(VerticalLayoutGroup* layout) { AddOnce(layouts_, layout); }
void CanvasUpdateSystem::Remove(VerticalLayoutGroup* layout) { RemoveItem(layouts_, layout); }

void CanvasUpdateSystem::UpdateAll() {
  // Iterates over a copy, so that an add or remove made during a refresh cannot invalidate the
  // loop. Each entry is still tested at its turn, as an earlier one may have disabled it.
  const auto canvases = canvases_;
  for (const auto& canvas : canvases) {
    if (canvas && canvas->isActiveAndEnabled()) CallGuarded([&] { canvas->Refresh(); });
  }
  // Copied only now, so layouts registered during the canvas refresh are included.
  const auto layouts = layouts_;
  for (const auto& layout : layouts) {
    if (layout && layout->isActiveAndEnabled()) CallGuarded([&] { layout->Reflow(); });
  }
}

std::vector<Canvas*> CanvasUpdateSystem::CanvasesTopFirst() const {
  struct Entry {
    Canvas* canvas;
    bool overlay;
    int sortingOrder;
    std::vector<int> hierarchyPath;
  };
  std::vector<Entry> entries;
  for (const auto& ref : canvases_) {
    Canvas* canvas = ref.get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    entries.push_back({canvas, canvas->viewCamera() == nullptr, canvas->sortingOrder(),
                       HierarchyPath(canvas->transform())});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Overlays come before canvases with a camera, whatever their sorting orders.
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Vectors compare element by element: {0, 2} is greater than {0, 1, 5}, so the later sibling
    // comes first, and a child's path is greater than its parent's.
    return a.hierarchyPath > b.hierarchyPath;
  });
  std::vector<Canvas*> result;
  result.reserve(entries.size());
  for (const Entry& e : entries) result.push_back(e.canvas);
  return result;
}

}  // namespace engine
