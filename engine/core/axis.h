#pragma once

namespace engine {

// One axis of the world or of a shape.
enum class Axis { X, Y, Z };

}  // namespace engine
