/*
 * Keeps a list of root objects that outlive scene loads; entries are added but not removed here,
 * so reading the list filters out dead or reparented ones.
 */
#include "framework/core/core_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"

namespace Tessarin {

void CoreScene::MoveGameObjectToScene(::engine::GameObject* object) {
  if (!object) return;
  ::engine::GameObject* root = object->transform()->root()->gameObject();
  ::engine::DontDestroyOnLoad(root);
  // Moving two children of one root lists that root once.
  if (std::find(roots_.begin(), roots_.end(), ::engine::Ref<::engine::GameObject>(root)) == roots_.end()) {
    roots_.emplace_back(root);
  }
}

std::vector<::engine::GameObject*> CoreScene::GetRootGameObjects() const {
  std::vector<::engine::GameObject*> roots;
  for (const auto& ref : roots_) {
    ::engine::GameObject* object = ref.get();
    if (object && !object->transform()->parent()) roots.push_back(object);
  }
  return roots;
}

}  // namespace Tessarin
