/*
 * Validates a text mesh's size and works out where and whether its text shows.
 */
#include "engine/rendering/text_mesh.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/rendering/renderer.h"

namespace engine {

void TextMesh::SetCharacterSize(float size) {
  // Written as a negation so that NaN is refused too.
  if (!(size > 0)) throw std::invalid_argument("a text mesh needs a positive character size");
  characterSize_ = size;
}

// The offset is added as it is, unaffected by the object's rotation or scale.
glm::vec3 TextMesh::anchor() const { return transform()->position() + offset_; }

bool TextMesh::visible() const {
  if (!isActiveAndEnabled() || text_.empty()) return false;
  const Renderer* renderer = GetComponent<Renderer>();
  // A renderer on the same object can hide the text, but none is required.
  return !renderer || renderer->enabled();
}

}  // namespace engine
