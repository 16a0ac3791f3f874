#include <gtest/gtest.h>

#include "framework/json/json.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using namespace Tessarin::Serialization::Json;

class JsonTextTest : public framework_testing::FrameworkTest {
 protected:
  static std::string RoundTrip(std::string_view text) { return GetJsonFromPropertyTree(GetPropertyTreeFromJson(text)); }
};

TEST_F(JsonTextTest, RoundTripKeepsKindsLexemesAndOrder) {
  struct Case {
    const char* what;
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"empty object", "{}", "{}"},
      {"empty array", " [ ] ", "[]"},
      {"kinds and number lexemes",
       R"({"s":"text","n":1.50,"z":-0,"e":1E+5,"t":true,"f":false,"u":null})",
       R"({"s":"text","n":1.50,"z":-0,"e":1E+5,"t":true,"f":false,"u":null})"},
      {"a text that looks like a number stays text", R"({"a":"5","b":"true"})", R"({"a":"5","b":"true"})"},
      {"values before sub-trees", R"({"o":{"a":1},"v":2,"l":[1]})", R"({"v":2,"o":{"a":1},"l":[1]})"},
      {"arrays in index order", R"([1,{"a":2},"x",[4],null])", R"([1,{"a":2},"x",[4],null])"},
      {"white space dropped", "{ \"a\" :\n [ 1 ,\t2 ] }", R"({"a":[1,2]})"},
      {"simple escapes", R"({"q":"a\"b\\c\/d\b\f\n\r\t"})", R"({"q":"a\"b\\c/d\b\f\n\r\t"})"},
      {"unicode escapes", R"({"u":"\u00e9\u2028\ud83d\ude00"})", "{\"u\":\"\xC3\xA9\\u2028\xF0\x9F\x98\x80\"}"},
      {"lone surrogates", R"({"u":"\ud800x\udc00"})", R"({"u":"\ufffdx\ufffd"})"},
      {"invisible characters", R"({"c":"\u0001\u007f\u00ad\u200e\ufeff"})", R"({"c":"\u0001\u007f\u00ad\u200e\ufeff"})"},
      {"keys are escaped too", R"({"k\"ey":1})", R"({"k\"ey":1})"},
      {"unquoted keys", "{a:1, b : 2}", R"({"a":1,"b":2})"},
      {"a later duplicate wins", R"({"a":1,"a":{"b":2}})", R"({"a":{"b":2}})"},
      {"byte-order mark", "\xEF\xBB\xBF{\"a\":1}", R"({"a":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.input), c.output) << c.what;
}

TEST_F(JsonTextTest, ArraysHaveSequentialKeysAndKinds) {
  const PropertyTree tree = GetPropertyTreeFromJson("[5, \"5\", [6]]");
  EXPECT_TRUE(tree.HasSequentialLayout());
  ASSERT_NE(tree.GetProperty("0"), nullptr);
  // Only the type tells 5 from "5" here, because both properties hold the same text.
  EXPECT_EQ(ObjectTypeOf(*tree.GetProperty("0")), JsonObjectType::Number);
  EXPECT_EQ(ObjectTypeOf(*tree.GetProperty("1")), JsonObjectType::String);
  ASSERT_NE(tree.GetPropertyTree("2"), nullptr);
  EXPECT_TRUE(tree.GetPropertyTree("2")->HasSequentialLayout());
  EXPECT_EQ(tree.GetPropertyTree("2")->GetProperty("0")->Value(), "6");
}

TEST_F(JsonTextTest, ALaterDuplicateKeyReplacesTheEarlierEntry) {
  struct Case {
    const char* what;
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"a value in place", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {"a sub-tree in place", R"({"t":{"x":1},"u":{},"t":{"y":2}})", R"({"t":{"y":2},"u":{}})"},
      {"a value after a sub-tree", R"({"t":{"x":1},"v":0,"t":5})", R"({"v":0,"t":5})"},
      {"number keys", R"({"1":"a","01":"b","1":"c"})", R"({"1":"c","01":"b"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.input), c.output) << c.what;

  std::string large = "{";
  for (int i = 0; i < 30; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const PropertyTree tree = GetPropertyTreeFromJson(large + R"("k3":"again","k30":{}})");
  EXPECT_EQ(tree.properties().size(), 30u);
  EXPECT_EQ(tree.GetProperty("k3")->Value(), "again");
  EXPECT_EQ(tree.GetProperty("k29")->Value(), "29");
  EXPECT_NE(tree.GetPropertyTree("k30"), nullptr);
}

TEST_F(JsonTextTest, ADocumentOutlivesTheTextItWasParsedFrom) {
  const std::string longText(70000, 'w');
  const std::string longKey(70000, 'k');
  std::string text = R"({"plain":"short","esc\"aped":"line\nbreak","list":[1,"x",{"deep":true}],")" + longKey +
                     R"(":")" + longText + R"("})";
  const PropertyTree tree = GetPropertyTreeFromJson(text);
  std::fill(text.begin(), text.end(), '#');
  text.clear();
  text.shrink_to_fit();

  EXPECT_EQ(tree.GetProperty("plain")->Value(), "short");
  EXPECT_EQ(tree.GetProperty("esc\"aped")->Value(), "line\nbreak");
  EXPECT_EQ(tree.GetProperty("list/2/deep")->Value(), "true");
  ASSERT_NE(tree.GetProperty(longKey), nullptr);
  EXPECT_EQ(tree.GetProperty(longKey)->Value(), longText);
  EXPECT_EQ(GetJsonFromPropertyTree(tree),
            R"({"plain":"short","esc\"aped":"line\nbreak",")" + longKey + R"(":")" + longText +
                R"(","list":[1,"x",{"deep":true}]})");
}

TEST_F(JsonTextTest, ADocumentOfManyMegabytesRoundTrips) {
  // Past the first few megabytes the document's storage comes in blocks mapped apart.
  std::string text = "[";
  for (int i = 0; text.size() < (6 << 20); ++i) {
    if (i) text += ',';
    text += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) + R"(","tags":[1,"a"]})";
  }
  text += "]";
  const PropertyTree tree = GetPropertyTreeFromJson(text);
  EXPECT_EQ(GetJsonFromPropertyTree(tree), text);
  EXPECT_EQ(tree.GetProperty("12345/name")->Value(), "item 12345");
}

TEST_F(JsonTextTest, ParserErrorsNameThePlaceAndTheProblem) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"a":"\u12G4"})", "The incoming unicode sequence '0x12G4' can not be parsed to an integer!"},
      {R"({"a":"\u12"})", "The incoming unicode sequence '0x12\"}' can not be parsed to an integer!"},
      {R"({"a":"\q"})", "The incoming character 'q' (113) is not a valid escaped character!"},
      {"{:1}", "JSON error at '1' '{:1}': Read a ':' character, but there is no key before it."},
      {"[1:2]", "JSON error at '2' '[1:2]': Read a ':' character, but there is no key before it."},
      {R"({"a":tr"ue})",
       "JSON error at '7' '{\"a\":tr\"ue}': Read a '\"' character, but currently parsing unenquoted value, this is not "
       "allowed!"},
      {R"({"a":1,,"b":2})",
       "JSON error at '7' '{\"a\":1,,\"b\":2}': Read a ',' character, but because currently not parsing neither key, "
       "nor value, this is not allowed."},
      {R"({"a" "b":1})",
       "JSON error at '5' '{\"a\" \"b\":1}': Read a '\"' character, but because currently not parsing neither key, nor "
       "value, this is not allowed."},
      {R"({"a":1,})",
       "JSON error at '7' '{\"a\":1,}': Read a '}' character, but because currently not parsing neither key, nor value, "
       "this is not allowed."},
      {R"({"a":1])", "JSON error at '6' '{\"a\":1]': Read a ']' character, but the open object is closed by '}'."},
      {R"({"a":[1})", "JSON error at '7' '{\"a\":[1}': Read a '}' character, but the open array is closed by ']'."},
      {R"({"a":"open)", "JSON error at '10' '{\"a\":\"open': The text ends inside a quoted text."},
      {R"({"a":1)", "JSON error at '6' '{\"a\":1': The text ends before the JSON document is closed."},
      {R"({"a":1} x)", "JSON error at '8' '{\"a\":1} x': Read a 'x' character after the end of the JSON text."},
      {"5", "JSON error at '0' '5': The text does not begin with a JSON object or array."},
      {"", "JSON error at '0' '': The text does not begin with a JSON object or array."},
  };
  for (const Case& c : cases) {
    try {
      GetPropertyTreeFromJson(c.input);
      // ADD_FAILURE records the miss and lets the loop go on; FAIL would leave the test and skip
      // the remaining cases.
      ADD_FAILURE() << "parsed: " << c.input;
    } catch (const InvalidJsonFormatException& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.input;
    }
  }
}

TEST_F(JsonTextTest, NestingEndsInAParseErrorPastFiveHundredTwelveLevels) {
  const auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? "{\"a\":" : "[";
    text += "0";
    for (int i = levels; i-- > 0;) text += i % 2 ? "}" : "]";
    return text;
  };
  EXPECT_NO_THROW(GetPropertyTreeFromJson(nested(512)));
  // About 30,000 levels in 60 KB would overflow the stack of a recursive reader.
  for (const int levels : {513, 30000}) {
    try {
      GetPropertyTreeFromJson(nested(levels));
      ADD_FAILURE() << levels << " levels parsed";
    } catch (const InvalidJsonFormatException& error) {
      EXPECT_NE(std::string(error.what()).find("nests deeper than 512 levels"), std::string::npos) << error.what();
    }
  }
}

TEST_F(JsonTextTest, ExcerptsAreShortAndWholeCharacters) {
  // The error is at 62; twelve bytes before it falls inside the two bytes of the e-acute.
  const std::string text = "{\"long\":\"" + std::string(40, 'x') + "\xC3\xA9" + "123456789\",:}";
  try {
    GetPropertyTreeFromJson(text);
    FAIL();
  } catch (const InvalidJsonFormatException& error) {
    const std::string message = error.what();
    // The accent follows 9 + 40 bytes, so it fills bytes 49 and 50, and 62 - 12 = 50 is its second
    // byte; the excerpt has to start at 49 to keep it whole. The literal is split because the
    // digits after \xA9 would otherwise be read as part of the escape.
    EXPECT_TRUE(message.starts_with("JSON error at '62' '\xC3\xA9" "123456789\",:}'")) << message;
  }
}

TEST_F(JsonTextTest, UnquotedGarbageIsLoggedAndKeptAsText) {
  // 0x10 starts with a digit but is no JSON number, so it becomes a string like yes and comes back
  // quoted.
  EXPECT_EQ(RoundTrip(R"({"a":yes,"b":0x10})"), R"({"a":"yes","b":"0x10"})");
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "The value yes is not a proper unescaped value in JSON. This will throw exceptions in future "
                      "updates"),
            1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "The value 0x10 is not a proper unescaped value"), 1);
}

TEST_F(JsonTextTest, WriterNeverEmitsInvalidJson) {
  struct Case {
    const char* what;
    std::string text;
    JsonObjectType type;
    const char* written;
    bool warns;
  };
  const Case cases[] = {
      {"not a number", "NaN", JsonObjectType::Number, "null", true},
      {"infinite", "-Infinity", JsonObjectType::Number, "null", true},
      {"not a number lexeme", "12abc", JsonObjectType::Number, "\"12abc\"", true},
      {"not a boolean", "yes", JsonObjectType::Boolean, "\"yes\"", true},
      {"null with text", "nothing", JsonObjectType::Null, "null", true},
      {"broken UTF-8", "a\xFF" "b", JsonObjectType::String, "\"a\\ufffdb\"", false},
      {"quote and line separator", "say \"hi\"\xE2\x80\xA8", JsonObjectType::String, "\"say \\\"hi\\\"\\u2028\"", false},
  };
  for (const Case& c : cases) {
    log.Clear();
    PropertyTree tree(true);
    tree.PutProperty("0", c.text, c.type);
    EXPECT_EQ(GetJsonFromPropertyTree(tree), std::string("[") + c.written + "]") << c.what;
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warns ? 1 : 0) << c.what;
  }
}

TEST(JsonEscapeTest, EscapeAndEnquote) {
  EXPECT_EQ(Escape(""), "");
  EXPECT_EQ(Escape("tab\there"), "tab\\there");
  EXPECT_EQ(Escape("\xD8\x80\xE1\x9E\xB4"), "\\u0600\\u17b4");
  EXPECT_EQ(Escape("\xEF\xBF\xBD\xF0\x9F\x98\x80"), "\\ufffd\xF0\x9F\x98\x80");
  // Enquote only adds the outer quotes and leaves the inner one as it is, so text that may need
  // escaping has to go through Escape first.
  EXPECT_EQ(Enquote("a\"b"), "\"a\"b\"");
}

}  // namespace
