#pragma once

// Builds the screen layer of the game scene: the level-end container with its panels.
void BuildGameScreens();
