#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a player would find wrong with the UI the running engine shows now, over every root
// canvas and the screen's current size; one line per fault, naming the elements by their
// paths in the hierarchy:
// - a text whose lines, measured with its font, do not fit its rectangle;
// - a text or button that reaches past the screen's edge (one lying wholly outside it is
//   parked out of view and passes);
// - two texts or buttons that overlap while neither holds the other;
// - a text that an opaque picture drawn after it, and neither holding the other, covers;
// - a text too close in colour to the picture behind its middle (its sprite's texels there).
// Elements drawn under a picture that covers the whole screen (a panel or a dimmed popup over
// them) are left out of the last three: the player is not meant to read them. Texts count by
// where their lines are, buttons by their rectangle, both as the screen shows them (turned and
// scaled, cut by their masks). Canvases should be up to date (a frame has run).
std::vector<std::string> LayoutFaults();

}  // namespace testing_support
