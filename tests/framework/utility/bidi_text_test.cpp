#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/utility/bidi_text.h"

namespace {

using Tessarin::Utility::BidiText;

// ICU's own answer for one line: its visual map and embedding levels, with the characters of
// odd (right-to-left) levels mirrored and bidirectional controls left out.
std::string IcuVisualLine(const std::string& line) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
  std::vector<int32_t> map(static_cast<std::size_t>(text.length()));
  ubidi_getVisualMap(bidi.get(), map.data(), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  icu::UnicodeString visual;
  for (int32_t logical : map) {
    const UChar32 c = text.charAt(logical);
    if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) continue;
    visual.append(ubidi_getLevelAt(bidi.get(), logical) % 2 == 1 ? u_charMirror(c) : c);
  }
  std::string out;
  visual.toUTF8String(out);
  return out;
}

// ICU's answer line by line, the line feeds kept.
std::string IcuVisual(const std::string& text) {
  std::stringstream lines(text);
  std::string line, out;
  bool first = true;
  while (std::getline(lines, line)) {
    if (!first) out += '\n';
    out += IcuVisualLine(line);
    first = false;
  }
  return out;
}

TEST(BidiTextTest, RightToLeftTextIsReorderedAsIcuOrdersIt) {
  const char* const cases[] = {
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",                            // Hebrew alone
      "\xD7\xA7\xD7\xA0\xD7\x94 (3) \xD7\xA4\xD7\xA8\xD7\x99\xD7\x98\xD7\x99\xD7\x9D",  // Hebrew, a number in brackets
      "\xD7\x9E\xD7\x97\xD7\x99\xD7\xA8 SHOP 12.50 \xD7\xA9\xD7\x97",  // Hebrew around Latin and a price
      "Price: \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 <100>",        // Latin first, Arabic inside, angle brackets
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 Game \xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD8\xA8",  // Arabic around Latin
      ("\xD7\x90\xD7\x91 one\n\xE2\x80\x8F" "two \xD7\x92\xD7\x93"),    // two lines, the second marked right to left
      "plain text",
  };
  for (const char* text : cases) EXPECT_EQ(BidiText::LogicalToVisual(text), IcuVisual(text)) << text;
}

TEST(BidiTextTest, EachLineKeepsItsPlaceAndItsOwnDirection) {
  // ICU alone reorders a text of two paragraphs as one line, which puts the second first.
  const std::string text = "\xD7\x90\xD7\x91 x\nabc \xD7\x92";
  const std::string visual = BidiText::LogicalToVisual(text);
  EXPECT_EQ(visual, "x \xD7\x91\xD7\x90\nabc \xD7\x92");
  EXPECT_EQ(BidiText::LogicalToVisual("a\r\n\xD7\x90\xD7\x91"), "a\r\n\xD7\x91\xD7\x90");
  EXPECT_EQ(BidiText::LogicalToVisual(""), "");
}

TEST(BidiTextTest, ARightToLeftMarkLeadsOnlyTextsThatStartStronglyRightToLeft) {
  EXPECT_TRUE(BidiText::StartsWithStrongRightToLeft("\xD7\x90 a"));
  EXPECT_TRUE(BidiText::StartsWithStrongRightToLeft("\xD8\xA7"));
  EXPECT_FALSE(BidiText::StartsWithStrongRightToLeft("1 \xD7\x90"));
  EXPECT_FALSE(BidiText::StartsWithStrongRightToLeft(""));
  // The mark itself is a control and is dropped from what is shown.
  const std::string hebrew = "\xD7\x90\xD7\x91 (1)";
  EXPECT_EQ(BidiText::ToDisplayOrder(hebrew), IcuVisual("\xE2\x80\x8F" + hebrew));
  EXPECT_EQ(BidiText::ToDisplayOrder("a \xD7\x90\xD7\x91"), IcuVisual("a \xD7\x90\xD7\x91"));
}

TEST(BidiTextTest, TextsLongerThanThePreparedBuffersAreReorderedWhole) {
  BidiText::Preallocate(8);
  std::string text;
  for (int i = 0; i < 400; ++i) text += i % 2 ? "\xD7\x90\xD7\x91 " : "ab ";
  EXPECT_EQ(BidiText::LogicalToVisual(text), IcuVisual(text));
}

}  // namespace
