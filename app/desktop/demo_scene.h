#pragma once

// A small scene the window shows until the game registers its own: a table with a few boxes,
// a bill to drag with the mouse, and a canvas with a button that counts its taps.
inline constexpr const char* kDemoSceneName = "DesktopDemo";

// Registers the scene under kDemoSceneName with the running engine; throws std::logic_error
// when none runs.
void RegisterDemoScene();
