/*
 * Writes small files into a test content folder and checks what Resources loads for a given name.
 * The tests cover which extension wins, which names give nothing, and how loading bytes differs
 * from loading text. Files must be written, and the content path set, before the load that looks
 * for them.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "tests/engine/content_fixture.h"

using engine::Resources;

namespace {

using ResourcesTest = testing_support::ContentTest;

TEST_F(ResourcesTest, TextIsFoundByNameWithTheUsualExtensionsInOrder) {
  Write("FakeUsernames.txt", "anna\nboris\n");
  Write("Localization/nbidi.bytes", "bidi table");
  Write("Android/AndroidConfiguration.xml", "<config/>");
  Write("Core/config.json", R"({"a": 1})");
  Write("Plist/Info.plist", "<plist/>");
  // The name as given wins, then .txt before .json before .bytes.
  Write("Order", "bare");
  Write("Order.json", "json");
  // The .json file is written before the .txt one, yet "Ranked" must load "txt", so writing order
  // does not decide.
  Write("Ranked.json", "json");
  Write("Ranked.txt", "txt");
  Write("Ranked.bytes", "bytes");
  // A folder of the same name is not a resource.
  Write("Localization/nbidi/readme.txt", "inside a folder");

  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"FakeUsernames", "anna\nboris\n"}, {"Localization/nbidi", "bidi table"},
      {"Android/AndroidConfiguration", "<config/>"}, {"Core/config.json", R"({"a": 1})"},
      {"Core/config", R"({"a": 1})"}, {"Plist/Info", "<plist/>"},
      {"Order", "bare"}, {"Ranked", "txt"},
  };
  for (const Case& c : cases) {
    const auto text = Resources::LoadText(c.name);
    ASSERT_TRUE(text.has_value()) << c.name;
    EXPECT_EQ(*text, c.text) << c.name;
  }
}

TEST_F(ResourcesTest, AbsentOrUnsafeNamesGiveNothing) {
  // The content folder is a sub-folder here, so a file lies just outside it.
  Write("escaped.txt", "outside");
  Write("inside/Present.txt", "present");
  engine::Application::SetContentPath(content.path() / "inside");
  // Proves the new content path is in use, so the misses below come from the names themselves.
  ASSERT_EQ(Resources::LoadText("Present"), "present");
  // Both names with ".." lead to escaped.txt, which exists one level above "inside".
  for (const char* name : {"Missing", "", "../escaped", "Core/../../escaped", "/etc/hostname"}) {
    EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    EXPECT_FALSE(Resources::LoadBytes(name).has_value()) << name;
  }
}

TEST_F(ResourcesTest, BytesComeBackExactlyAndTextLosesItsByteOrderMark) {
  // The length is passed because the data begins with a zero byte, where a plain C string would
  // end.
  const std::string binary("\x00\xFF\x10\r\n\x00", 6);
  Write("Data/table.bytes", binary);
  Write("Data/table.txt", "the text form");
  // The same name gives the .bytes file here and the .txt file to LoadText.
  EXPECT_EQ(Resources::LoadBytes("Data/table"), std::vector<std::uint8_t>(binary.begin(), binary.end()));
  EXPECT_EQ(Resources::LoadText("Data/table"), "the text form");

  Write("Marked.txt", "\xEF\xBB\xBFhello");
  EXPECT_EQ(Resources::LoadText("Marked"), "hello");
  // Three mark bytes plus five letters: LoadBytes keeps the mark.
  EXPECT_EQ(Resources::LoadBytes("Marked")->size(), 8u);
}

}  // namespace
