#pragma once

// Colliders report their bounds in the engine's one box type, shared with rendering.
#include "engine/rendering/bounds.h"
