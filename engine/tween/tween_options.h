#pragma once

#include "engine/core/axis.h"

namespace engine {

// How a tween plays its second and later loops.
enum class LoopMode {
  Restart,      // from the start again
  Yoyo,         // back and forth
  Incremental,  // each loop continues from where the last one ended, by the same change
};

// The part of a transform's local pose that a punch or a shake moves.
enum class PoseChannel { Position, Rotation, Scale };

}  // namespace engine
