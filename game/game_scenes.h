#pragma once

// Registers the game on the running engine: the placeholder templates and sprites, the game's
// content (checked as it loads; engine::DataError names what is wrong) and the builders of
// "HomeScene" and "GameScene".
void RegisterGameScenes();

// The scene builders, for the registration above.
void BuildHomeScene();
void BuildGameScene();
