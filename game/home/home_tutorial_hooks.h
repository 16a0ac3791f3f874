#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

// Where the home scene calls the tutorial panel (its tap hand and its tutorial steps), which
// installs these slots when it wakes. An empty slot does nothing; the questions answer false.
// One set per engine.
struct HomeTutorialHooks : engine::EngineSystem {
  static HomeTutorialHooks& Current() { return engine::Engine::Current().GetSystem<HomeTutorialHooks>(); }

  // The tap hand at a screen point.
  std::function<void(glm::vec2 screenPoint)> worldPosTapHand;
  // The step running now is done; the hand hides.
  std::function<void()> completeTutorial;
  // The room-box step has started.
  std::function<bool()> roomBoxTutorialStarted;
  // The first scratch card's step has started, and completing it.
  std::function<bool()> firstScratchStarted;
  std::function<void()> completeFirstScratch;
  // The rubbing gesture over the scratch card, looping between two points.
  std::function<void(engine::Transform* from, engine::Transform* to)> scratchHand;

  static bool Ask(const std::function<bool()>& question) { return question && question(); }
};
