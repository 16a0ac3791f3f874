#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace engine {

struct TextLine {
  std::vector<TextRun> runs;
  // Where each run starts, from the line's left: the first at 0, each next one after the
  // widths of those before it.
  std::vector<float> runStarts;
  float width = 0;
  // The top-left corner of the line's box, placed by whoever lays the lines into a rectangle.
  glm::vec2 position{0.0f};
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;       // of the widest line
  float height = 0;      // from the first line's top to the last line's bottom
  float lineHeight = 0;  // of the font at its size, before line spacing
  bool truncated = false;
  friend bool operator==(const TextLayout&, const TextLayout&) = default;
};

struct TextLayoutSettings {
  int size = 14;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1.0f;  // multiplies the distance between baselines
  float wrapWidth = std::numeric_limits<float>::infinity();
  float maxHeight = std::numeric_limits<float>::infinity();
};

// Breaks runs into lines: at every '\n', and where a line would be wider than wrapWidth,
// at the last space that fits (a word wider than the whole width keeps a line of its own; the
// space at a break is dropped). Lines that do not fit in maxHeight are left out and the layout
// reads as truncated. Line positions are left for the caller.
TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings);

}  // namespace engine
