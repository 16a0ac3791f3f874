#pragma once

#include "engine/core/transform.h"
#include "game/screens/ui_factory.h"

#include <glm/glm.hpp>

class UIGameEnd;
class MultiplierBar;

// Builds the screen layer of the game scene.
void BuildGameScreens();

// The level-end container with its panels and the piggy bank's fill display, under `canvas`;
// the ad icons of its offers join `adIcons`.
UIGameEnd* BuildLevelEndScreens(engine::Transform* canvas, UiFactory::AdIconList& adIcons);

// A multiplier bar at `at` of `panel`: a dial of five zones (x2, x3, x5, x3, x2) under a
// pointer that swings 60 degrees either way, each zone drawn over the turns of the pointer that
// it pays for.
MultiplierBar* BuildMultiplierBar(engine::Transform* panel, glm::vec2 at);
