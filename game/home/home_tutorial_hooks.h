#pragma once

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/level/hook_slot.h"

// Where the home scene calls the tutorial panel (its tap hand and its tutorial steps): every
// TutorialUI fills these slots when it wakes, for as long as it lives. A call of an empty slot
// is logged as an error naming it (see HookSlot); the questions then answer false. One set per
// engine.
struct HomeTutorialHooks : engine::EngineSystem {
  static HomeTutorialHooks& Current() { return engine::Engine::Current().GetSystem<HomeTutorialHooks>(); }

  // The tap hand at a screen point.
  HookSlot<void(glm::vec2 screenPoint)> worldPosTapHand{"homeTutorial.worldPosTapHand", "TutorialUI"};
  // The step running now is done; the hand hides.
  HookSlot<void()> completeTutorial{"homeTutorial.completeTutorial", "TutorialUI"};
  // The room-box step has started.
  HookSlot<bool()> roomBoxTutorialStarted{"homeTutorial.roomBoxTutorialStarted", "TutorialUI"};
  // The first scratch card's step has started, and completing it.
  HookSlot<bool()> firstScratchStarted{"homeTutorial.firstScratchStarted", "TutorialUI"};
  HookSlot<void()> completeFirstScratch{"homeTutorial.completeFirstScratch", "TutorialUI"};
  // The rubbing gesture over the scratch card, looping between two points.
  HookSlot<void(engine::Transform* from, engine::Transform* to)> scratchHand{"homeTutorial.scratchHand", "TutorialUI"};
};
