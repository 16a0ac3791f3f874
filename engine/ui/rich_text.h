#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text with colour tags into runs. A tag is <color=VALUE> (VALUE a #RGB, #RGBA, #RRGGBB
// or #RRGGBBAA code or a colour name, optionally in quotes) and ends with </color>; tag and
// name letters may be any case. Tags nest. A tag left open colours the rest of the text. A
// closing tag with nothing open and a tag that does not parse stay in the text as written.
// Untagged text has the base colour; runs of one colour are merged and empty ones dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// A colour code or name as colour tags take it; nothing for a value that is neither.
std::optional<Color> ParseColorValue(std::string_view value);

// The runs' text joined: what is shown, without tags.
std::string JoinRuns(const std::vector<TextRun>& runs);

}  // namespace engine
