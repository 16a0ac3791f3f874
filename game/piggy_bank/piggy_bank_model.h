#pragma once

#include <string>

#include "engine/core/game_object.h"

// The piggy bank's look: a pig of simple shapes in the colours and marks of a skin, standing
// on its legs with its snout to the left (-x), its slot on top of its back. A skin is named by
// its asset's file name ("Piggy", "Bunny", "Panda", "Dragon"); any other wears the plain pig's
// pink.
namespace PiggyBankModel {

// Half the pig's height: its feet stand this far below its middle, its slot as far above.
inline constexpr float kHalfHeight = 0.56f;

// The whole pig, as parts under one object named "Intact" (renderers only).
engine::GameObject* BuildIntact(const std::string& skin, engine::Transform* parent);
// The same pig as the shards it cracks into, each with a box collider and a kinematic body,
// under one object named "Broken".
engine::GameObject* BuildShards(const std::string& skin, engine::Transform* parent);

}  // namespace PiggyBankModel
