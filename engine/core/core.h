#pragma once

// The engine's scene runtime in one include.
#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
