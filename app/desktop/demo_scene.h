#pragma once

// A small scene the window shows until the game registers its own: a table with a few boxes,
// a bill to drag with the mouse, and a canvas with a button that counts its taps.
inline constexpr const char* kDemoSceneName = "DesktopDemo";

void RegisterDemoScene();
