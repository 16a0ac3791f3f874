/*
 * Finds the other side's transform through gameObject, giving null when that is not set.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
