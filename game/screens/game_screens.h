#pragma once

#include "engine/core/transform.h"

class UIGameEnd;

// Builds the screen layer of the game scene.
void BuildGameScreens();

// The level-end container with its panels and the piggy bank's fill display, under `canvas`.
UIGameEnd* BuildLevelEndScreens(engine::Transform* canvas);
