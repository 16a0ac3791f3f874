/*
 * Sorts the live components of the current engine into the lists that the painters read. Gather
 * empties the previous frame's results, walks the objects once and files each enabled component by
 * its type, then orders the documents. The pointers are borrowed from the engine, so they hold
 * only as long as those components live and must be gathered again for each frame.
 */
#include "app/desktop/display/frame_scene.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/rendering/erase_surface.h"
#include "engine/rendering/mesh_renderer_base.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_document/ui_document.h"
#include "engine/video/video_player.h"

namespace desktop {

void FrameScene::Gather() {
  // Must be reset, as the walk below keeps the first match and would otherwise hold on to last
  // frame's camera.
  camera = nullptr;
  world.clear();
  labels.clear();
  videoPlayers.clear();
  documents.clear();
  engine::Engine::Current().ForEachObject([this](engine::GameObject* object) {
    if (!object->activeInHierarchy()) return;
    for (engine::Component* component : object->GetAllComponents()) {
      if (!component->isActiveAndEnabled()) continue;
      // The first type that matches takes the component, so it lands in one list at most.
      if (const auto* mesh = dynamic_cast<const engine::MeshRendererBase*>(component)) {
        world.push_back({object, mesh});
      } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component)) {
        world.push_back({object, sprite});
      } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(component)) {
        world.push_back({object, particles});
      } else if (const auto* cover = dynamic_cast<const engine::EraseSurface*>(component)) {
        // A rect transform marks the surface as part of a UI, which the world painter must not
        // draw.
        if (!dynamic_cast<const engine::RectTransform*>(object->transform())) world.push_back({object, cover});
      } else if (const auto* label = dynamic_cast<const engine::TextMesh*>(component)) {
        labels.push_back(label);
      } else if (const auto* player = dynamic_cast<const engine::VideoPlayer*>(component)) {
        videoPlayers.push_back(player);
      } else if (auto* document = dynamic_cast<engine::UiDocument*>(component)) {
        documents.push_back(document);
      } else if (const auto* seen = dynamic_cast<const engine::Camera*>(component)) {
        if (!camera && object->CompareTag(engine::Camera::kMainCameraTag)) camera = seen;
      }
    }
  });
  // A stable sort leaves documents with equal sorting orders in the order the walk met them.
  std::stable_sort(documents.begin(), documents.end(), [](const engine::UiDocument* a, const engine::UiDocument* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
}

}  // namespace desktop
