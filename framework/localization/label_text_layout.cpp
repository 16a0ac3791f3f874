/*
 * Turns a string into measured words, looks for the line breaks that let it be drawn largest, and
 * joins the words again. GetLogicalTextStructure produces the paragraph, WrapText tries narrower
 * and narrower wraps of it and rates each with ResizeScale, and BuildText writes the chosen one
 * out. Word widths are whole advance units taken once from the view's font, so trying a wrap just
 * adds up stored numbers. SetView must come before measuring, and a paragraph measured with one
 * font is stale after the font changes.
 */
#include "framework/localization/label_text_layout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/localization/i_localized_label.h"
#include "framework/utility/bidi_text.h"
#include "framework/utility/text_utility.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Localization {

namespace {

// Each wrap round narrows the target by this many advance units.
constexpr int kWrapStep = 6;

// ASCII letters, digits and underscore; bytes of multi-byte UTF-8 characters do not match, so a
// tag name containing them stays visible text.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t SkipWordCharacters(std::string_view text, std::size_t at) {
  while (at < text.size() && IsWordCharacter(text[at])) ++at;
  return at;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// The length of the tag that starts at text[at] == '<', or 0: "</?\w+>" or
// "<\w+=("?#\w+"?|\d+)>".
std::size_t TagLength(std::string_view text, std::size_t at) {
  // The caller has checked that text[at] is '<'. Each later read is guarded against the end of the
  // text, so an unfinished tag gives 0.
  std::size_t i = at + 1;
  const bool closing = i < text.size() && text[i] == '/';
  if (closing) ++i;
  const std::size_t name = i;
  i = SkipWordCharacters(text, i);
  if (i == name || i >= text.size()) return 0;
  if (text[i] == '>') return i + 1 - at;
  if (closing || text[i] != '=') return 0;
  ++i;
  const std::size_t digits = SkipDigits(text, i);
  // For "<size=40>" the digits run from 6 to 8, where '>' stands, and the length is 9. If this
  // form fails, i has not moved and the '#' form is tried from the same place.
  if (digits > i && digits < text.size() && text[digits] == '>') return digits + 1 - at;
  const bool quoted = i < text.size() && text[i] == '"';
  if (quoted) ++i;
  if (i >= text.size() || text[i] != '#') return 0;
  const std::size_t value = ++i;
  i = SkipWordCharacters(text, i);
  if (i == value) return 0;
  if (i < text.size() && text[i] == '"') ++i;  // the closing quote is optional either way
  return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

// Empty text counts as white space; an undecodable byte counts as content.
bool IsWhiteSpaceOnly(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = Utf8::Decode(text, at);
    if (c == Utf8::kInvalid || !u_isUWhiteSpace(static_cast<UChar32>(c))) return false;
  }
  return true;
}

}  // namespace

std::string LabelTextLayout::StripRichTextTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Tags are recognised by shape, not by a list of names, so "<foo>" goes too, while the '<' in
    // "a < b" is copied.
    const std::size_t tag = text[at] == '<' ? TagLength(text, at) : 0;
    if (tag > 0) {
      at += tag;
    } else {
      out += text[at++];
    }
  }
  return out;
}

bool LabelTextLayout::IsInclusive(char32_t c) const {
  const auto& list = splitting_.inclusiveWordSplitChars;
  return std::find(list.begin(), list.end(), c) != list.end();
}

bool LabelTextLayout::IsExclusive(char32_t c) const {
  const auto& list = splitting_.exclusiveWordSplitChars;
  return std::find(list.begin(), list.end(), c) != list.end();
}

Word LabelTextLayout::MeasureWord(std::string_view raw) const {
  Word word;
  word.rawLogicalString = std::string(raw);
  word.isNonWhitespace = !IsWhiteSpaceOnly(raw);
  // Without a view or font the word keeps its text and its white-space flag but has zero size.
  if (!word.isNonWhitespace || !view_) return word;
  const auto font = view_->Font();
  if (!font) return word;
  // Tags must go before the reordering, which could scramble them beyond recognition. The raw
  // string stays in logical order for BuildText.
  std::string measured = view_->SupportRichText() ? StripRichTextTags(raw) : std::string(raw);
  if (Utility::TextUtility::IsAnyCharacterRightToLeft(measured)) measured = Utility::BidiText::ToDisplayOrder(measured);
  // A font that is not dynamic has metrics at its own size; CalculateBounds scales them to the
  // wanted size later.
  const int size = font->dynamic() ? view_->FontSize() : font->fontSize();
  const engine::FontStyle style = view_->FontStyle();
  for (std::size_t at = 0; at < measured.size();) {
    const char32_t c = Utf8::Decode(measured, at);
    if (c == Utf8::kInvalid) continue;
    // Rounded per glyph, so two advances of 7.6 add up to 16, not 15.
    word.advance += static_cast<int>(std::lround(font->CharacterAdvance(c, size, style)));
    word.maxHeight = std::max(word.maxHeight, static_cast<int>(std::lround(font->GlyphHeight(c, size, style))));
  }
  return word;
}

Paragraph LabelTextLayout::GetLogicalTextStructure(std::string_view text, int spaceWidth) const {
  // The lines, split at the first separator found at each position.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t separator = 0;
    for (const std::string& candidate : splitting_.linesSplitStrings) {
      // An empty separator would match everywhere with length 0 and hide those after it. With
      // "\r\n" tried first, a Windows line end makes one break, not two.
      if (!candidate.empty() && text.substr(at, candidate.size()) == candidate) {
        separator = candidate.size();
        break;
      }
    }
    if (separator == 0) {
      ++at;
      continue;
    }
    lines.push_back(text.substr(start, at - start));
    at += separator;
    start = at;
  }
  // The remainder is added even when empty, so empty text has one line and "a\n" has two.
  lines.push_back(text.substr(start));

  Paragraph paragraph;
  paragraph.lines = static_cast<int>(lines.size());
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) paragraph.words.push_back(Word::NewLine());
    const std::string_view line = lines[index];
    int lineLength = 0;
    int wordsInLine = 0;
    auto add = [&](std::string_view raw, bool appendSpace) {
      auto word = std::make_shared<Word>(MeasureWord(raw));
      word->appendSpace = appendSpace;
      lineLength += word->advance;
      ++wordsInLine;
      paragraph.longestWordLength = std::max(paragraph.longestWordLength, word->advance);
      paragraph.words.push_back(std::move(word));
    };
    std::size_t wordStart = 0;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t characterStart = at;
      const char32_t c = Utf8::Decode(line, at);
      // A character in both lists is treated as inclusive. Here at is already past c, so the slice
      // below includes it.
      if (IsInclusive(c)) {
        add(line.substr(wordStart, at - wordStart), false);
        wordStart = at;
      } else if (IsExclusive(c)) {
        // Runs of split characters add no empty words: "a  b" gives two words with one space due.
        if (characterStart > wordStart) add(line.substr(wordStart, characterStart - wordStart), true);
        wordStart = at;
      } else if (at >= line.size()) {
        add(line.substr(wordStart), true);
      }
    }
    // Words of 10, 20 and 30 with a space of 5 make 70. This also counts a space after an
    // inclusive split, where BuildText writes none.
    if (wordsInLine > 1) lineLength += spaceWidth * (wordsInLine - 1);
    paragraph.longestLineLength = std::max(paragraph.longestLineLength, lineLength);
  }
  return paragraph;
}

TextBounds LabelTextLayout::CalculateBounds(const engine::Font* font, const Paragraph& paragraph, float lineSpacing,
                                            int fontSize, float characterSize, int spaceWidth,
                                            float lineHeight) const {
  if (!view_ || !font) return {};
  int longest = 0;
  int line = 0;
  bool lineHasWords = false;
  for (const auto& word : paragraph.words) {
    if (word->isNewLine) {
      longest = std::max(longest, line);
      line = 0;
      lineHasWords = false;
    } else if (word->isNonWhitespace) {
      line += (lineHasWords ? spaceWidth : 0) + word->advance;
      lineHasWords = true;
    }
  }
  // The last line has no marker after it, so it is compared here.
  longest = std::max(longest, line);
  const float pixelScale = view_->FontPixelScale() * characterSize;
  const auto lines = static_cast<float>(paragraph.lines);
  const auto ownSize = static_cast<float>(font->fontSize());
  if (font->dynamic()) {
    // The width was measured at the view's size already, so just the height is scaled: 2 lines at
    // size 20, spacing 1, line height 36 and own size 30 give 48.
    return {pixelScale * static_cast<float>(longest),
            pixelScale * lines * lineSpacing * static_cast<float>(fontSize) * (lineHeight / ownSize)};
  }
  // Metrics are at the font's own size: with own size 40 and wanted size 20, a line of 300 becomes
  // 150.
  const float ratio = static_cast<float>(fontSize) / ownSize;
  const float fontLineHeight = font->LineHeight(font->fontSize(), view_->FontStyle());
  return {pixelScale * ratio * static_cast<float>(longest), pixelScale * lines * lineSpacing * ratio * fontLineHeight};
}

float LabelTextLayout::ResizeScale(const Paragraph& paragraph, int spaceWidth, float lineHeight) const {
  if (paragraph.lines == 0) return 0;
  if (!view_) return 1;
  const auto font = view_->Font();
  const TextBounds bounds =
      CalculateBounds(font.get(), paragraph, view_->LineSpacing(), view_->FontSize(), 1, spaceWidth, lineHeight);
  // A side without room or without size does not limit the scale.
  auto ratio = [](float maximum, float measured) { return maximum > 0 && measured > 0 ? maximum / measured : 1.0f; };
  // Text of 250 by 40 in a rectangle of 200 by 50 gives min(1.25, 0.8, 1) = 0.8.
  return std::min({ratio(view_->MaximumHeight(), bounds.height), ratio(view_->MaximumWidth(), bounds.width), 1.0f});
}

void LabelTextLayout::GetWrappedText(const Paragraph& input, Paragraph& output, int target, int spaceWidth) {
  // The output is a reused scratch paragraph, so every field is reset. It must not be the input,
  // whose words would be lost.
  output.words.clear();
  output.longestLineLength = 0;
  output.longestWordLength = input.longestWordLength;
  output.lines = input.words.empty() ? 0 : 1;
  int line = 0;
  int pendingSpace = 0;
  bool lineHasWords = false;
  for (const auto& word : input.words) {
    if (word->isNewLine) {
      output.words.push_back(word);
      output.longestLineLength = std::max(output.longestLineLength, line);
      ++output.lines;
      line = pendingSpace = 0;
      lineHasWords = false;
      continue;
    }
    if (!word->isNonWhitespace) continue;
    // Greedy: words of 30, 40 and 50 with spaces of 5 and a target of 80 give lines of 75 and 50.
    // Checking lineHasWords lets a word wider than the target stand alone without an empty line
    // before it.
    const bool breaks = lineHasWords && line + pendingSpace + word->advance > target;
    if (breaks) {
      output.words.push_back(Word::NewLine());
      ++output.lines;
      output.longestLineLength = std::max(output.longestLineLength, line);
    }
    output.words.push_back(word);
    line = (breaks ? 0 : line + pendingSpace) + word->advance;
    pendingSpace = word->appendSpace ? spaceWidth : 0;
    lineHasWords = true;
  }
  output.longestLineLength = std::max(output.longestLineLength, line);
}

LabelTextLayout::Wrapped LabelTextLayout::WrapText(const Paragraph& paragraph, float scale, int spaceWidth,
                                                   float lineHeight, WrapMode wrapMode, int maxWrapLines) {
  if (wrapMode == WrapMode::NotAllowed) return {&paragraph, scale};
  float bestScale = ResizeScale(paragraph, spaceWidth, lineHeight);
  if (bestScale >= 1) return {&paragraph, 1};
  for (Paragraph& scratch : scratch_) scratch.words.reserve(paragraph.words.size() + 10);

  const Paragraph* best = &paragraph;
  int output = 0;
  int target = paragraph.longestLineLength - kWrapStep;
  // Narrowing may cost height before it gains width, so some worse rounds are tolerated: a longest
  // word of 40 allows 7.
  const int allowedFailures = paragraph.longestWordLength / kWrapStep + 1;
  int failures = 0;
  while (target > paragraph.longestWordLength + kWrapStep) {
    Paragraph& wrapped = scratch_[output];
    GetWrappedText(paragraph, wrapped, target, spaceWidth);
    // Narrower targets cannot reduce the line count, so the search ends with the best wrap so far.
    if (maxWrapLines >= 1 && wrapped.lines > maxWrapLines) break;
    const float s = ResizeScale(wrapped, spaceWidth, lineHeight);
    // Set before the branches below so that each round makes progress. Starting from the real
    // longest line skips targets that would repeat this wrap: target 194 with a longest line of
    // 150 goes to 144.
    target = std::min(wrapped.longestLineLength, target) - kWrapStep;
    if (std::abs(s - bestScale) < FLT_TRUE_MIN) continue;
    if (s < bestScale) {
      if (++failures > allowedFailures) break;
      continue;
    }
    best = &wrapped;
    // The next round writes to the other scratch paragraph; otherwise it would overwrite the one
    // best points to.
    output = 1 - output;
    failures = 0;
    if (s >= 1) return {best, 1};
    bestScale = s;
  }
  return {best, bestScale};
}

std::string LabelTextLayout::BuildText(const Paragraph& paragraph) {
  const bool rightToLeft = !paragraph.words.empty() &&
                           Utility::BidiText::StartsWithStrongRightToLeft(paragraph.words.front()->rawLogicalString);
  std::string text;
  const Word* previous = nullptr;
  for (const auto& word : paragraph.words) {
    if (word->isNewLine) {
      text += '\n';
      // Each line is a new paragraph for bidirectional display; without the mark, a line starting
      // with a Latin word would run left to right.
      if (rightToLeft) Utf8::Append(text, Utility::BidiText::RightToLeftMark);
      previous = nullptr;
      continue;
    }
    // The due space is written when the next word arrives, so no line ends with one.
    if (previous && previous->appendSpace) text += ' ';
    text += word->rawLogicalString;
    previous = word.get();
  }
  return text;
}

}  // namespace Tessarin::Localization
