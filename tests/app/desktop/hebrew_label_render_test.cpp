/*
 * Renders one right-to-left label off screen and checks both its text and its pixels. The fixture
 * writes a small configuration to a temporary content folder, points the config tools at it and
 * clears their cache and hash override afterwards. The test then shows the translation, compares
 * the end of the first line with the first word written backwards, and scans each line's rows for
 * the ink colour to find where the line starts and ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>

#include "engine/screen/screen.h"
#include "framework/core/config_tools.h"
#include "framework/localization/label.h"
#include "framework/utility/cryptography_utility.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/support/localization_services.h"
#include "tests/support/temp_dir.h"

namespace {

using render_testing::Near;

// A sentence of three Hebrew words, a number and two more words: "sale 50 percent on everything today".
const std::string kWords[] = {"\xD7\x9E\xD7\x91\xD7\xA6\xD7\xA2", "50", "\xD7\x90\xD7\x97\xD7\x95\xD7\x96",
                              "\xD7\x94\xD7\xA0\xD7\x97\xD7\x94", "\xD7\xA2\xD7\x9C", "\xD7\x94\xD7\x9B\xD7\x9C",
                              "\xD7\x94\xD7\x99\xD7\x95\xD7\x9D"};

std::string Sentence() {
  std::string sentence;
  for (const std::string& word : kWords) sentence += (sentence.empty() ? "" : " ") + word;
  return sentence;
}

// A Hebrew word written backwards, letter by letter, as a left-to-right screen shows it.
std::string Reversed(const std::string& word) {
  std::string out;
  // Hebrew letters take two bytes in UTF-8, so the loop steps back by pairs: an 8-byte word gives
  // its bytes 6-7, 4-5, 2-3 and 0-1. The word must hold Hebrew letters only.
  for (std::size_t at = word.size(); at >= 2; at -= 2) out += word.substr(at - 2, 2);
  return out;
}

constexpr engine::Color kInk{1.0f, 1.0f, 0.2f, 1.0f};

// The shipped configuration of a Hebrew build: Hebrew is the only language, right to left.
class HebrewLabelRenderTest : public render_testing::RenderTest {
 protected:
  HebrewLabelRenderTest() {
    engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
    const std::string config = R"({"localization": {"forceDefaultLanguage": true, "defaultLanguage": "Hebrew",
      "languages": [{"name": "Hebrew", "translatedName": "Hebrew", "rightToLeft": true, "cultureInfoName": "he-IL"}],
      "languageTranslationsCollection": {"hebrew": {"sale_banner": ")" +
                               Sentence() + R"("}}}})";
    std::filesystem::create_directories(content.path() / "Core");
    // Binary mode keeps the line ends as they are, so the file's bytes are the ones hashed below.
    // The stream is a temporary and closes at the end of this statement, before the calls below
    // run.
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << config;
    engine::Application::SetContentPath(content.path());
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::OverrideConfigHash(Tessarin::Utility::CryptographyUtility::MD5(config));
  }
  // The cached configuration and the hash override are static state of `ConfigTools` and would
  // otherwise reach later tests.
  ~HebrewLabelRenderTest() override {
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::ClearConfigHashOverride();
  }

  static constexpr int kScreenWidth = 480;
  static constexpr int kScreenHeight = 240;

  testing_support::TempDir content;
  testing_support::LocalizationServices localization;
};

TEST_F(HebrewLabelRenderTest, AHebrewLabelIsShownRightToLeftAndAlignedToTheRight) {
  engine::Canvas* canvas = MakeCanvas();
  MakeImage(canvas->transform(), "Panel", {0, 0}, {440, 200}, {0.15f, 0.17f, 0.23f, 1.0f});
  engine::RectTransform* rect = MakeRect(canvas->transform(), "Banner", {0, 0}, {400, 160});
  auto* label = rect->gameObject()->AddComponent<Tessarin::Localization::Label>();
  label->SetColor(kInk);
  label->SetAlignment(engine::TextAlignment::UpperRight);
  label->SetDefaultFontSize(48);
  label->SetWrapping(Tessarin::Localization::WrapMode::Allowed);
  label->SetText("sale_banner");
  const desktop::PixelImage frame = Render();
  render_testing::RenderTest::SaveScreenshot(frame, "hebrew_label");

  // Wrapped onto lines; the first logical word ends the first line, as a right-to-left reader
  // starts from the right, and the number keeps its own order.
  const std::string shown = label->text();
  const std::size_t lineEnd = shown.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << shown;
  const std::string firstLine = shown.substr(0, lineEnd);
  // Reversing keeps the byte count, so the word's own size cuts the right piece off the end of the
  // line.
  EXPECT_EQ(firstLine.substr(firstLine.size() - kWords[0].size()), Reversed(kWords[0])) << firstLine;
  EXPECT_NE(shown.find("50"), std::string::npos);

  // Every line's ink reaches the rectangle's right edge; a shorter line leaves the left side
  // empty.
  const engine::Rect area = rect->screenRect();
  const auto inkRows = [&](int top, int bottom, int& left, int& right) {
    // Start values of an empty range: a band without ink leaves `right` at -1, which the assertion
    // in the loop below catches.
    left = kScreenWidth;
    right = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!Near(frame.At(x, y), kInk, 0.35f)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  };
  const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
  const float lineHeight = label->font()->LineHeight(label->fontSize(), engine::FontStyle::Normal) * label->lineSpacing();
  // The rectangle counts up from the bottom and the image down from the top: with a `yMax` of 200
  // the first row is 240 - 200 = 40.
  const int top = kScreenHeight - static_cast<int>(area.yMax());
  int mostLeftRoom = 0;
  for (int line = 0; line < lines; ++line) {
    int left = 0, right = 0;
    inkRows(top + static_cast<int>(line * lineHeight), top + static_cast<int>((line + 1) * lineHeight), left, right);
    SCOPED_TRACE(line);
    ASSERT_GE(right, 0) << "no ink on the line";
    EXPECT_NEAR(right, area.xMax(), 6.0f);
    mostLeftRoom = std::max(mostLeftRoom, left - static_cast<int>(area.xMin()));
  }
  // Each line must end near the right edge, but only the widest gap on the left is tested, since a
  // full line may leave almost none.
  EXPECT_GT(mostLeftRoom, 40);
}

}  // namespace
