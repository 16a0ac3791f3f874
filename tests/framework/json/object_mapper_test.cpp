/*
 * Checks how C++ records are read from JSON text, written back to it and patched from property
 * trees. Record types list their fields in a static JsonFields template, and the tests drive those
 * lists through DeserializeFromString, SerializeToString, PatchObject and
 * DeserializeFromPropertyTree. The fixture installs a type registry that gives polymorphic values
 * their JSON names, and FullRecord supplies the populated record for the write and round-trip
 * tests. The read tests are tables: a row pairs a JSON text with the expected value and, for bad
 * input, the expected log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/json/json.h"
#include "framework/utility/reflection_utility.h"
#include "tests/framework/framework_fixture.h"

namespace MapperTests {

using Tessarin::Serialization::Json::EnumName;

enum class Color { Red, Green, Blue };
// These names serve both as values and as map keys: Color::Blue is written as "Blue", and byColor
// uses "Red" as its key. Reading also accepts the number, so 0 gives Red.
inline constexpr EnumName<Color> kColorNames[] = {{Color::Red, "Red"}, {Color::Green, "Green"}, {Color::Blue, "Blue"}};
// The parameter is unnamed because only its type matters: it selects the overload for Color.
// Declared in the namespace of Color, the function can be found by argument-dependent lookup.
constexpr std::span<const EnumName<Color>> JsonEnumNames(Color) { return kColorNames; }

// No name table: written and read as numbers.
enum class Level : int { Low = 1, High = 5 };

// Both members have defaults, so a partial object is valid input: {"y":2} reads as {0, 2}.
struct Point {
  int x = 0;
  int y = 0;
  // Lets the tests compare whole vectors of points with one EXPECT_EQ.
  bool operator==(const Point&) const = default;
  template <class L>
  static void JsonFields(L& f) {
    f.Field("x", &Point::x);
    f.Field("y", &Point::y);
  }
};

// The virtual destructor makes the type polymorphic, which the dynamic_cast checks on the read
// results depend on.
struct Shape {
  virtual ~Shape() = default;
  std::string label;
  template <class L>
  static void JsonFields(L& f) {
    f.Field("label", &Shape::label);
  }
};
struct Circle : Shape {
  double radius = 1;
  template <class L>
  static void JsonFields(L& f) {
    // The type of f depends on L, so the template keyword is required for the compiler to parse
    // Base<Shape> as a template call. Listing the base here is what adds label to the circle's own
    // fields.
    f.template Base<Shape>();
    f.Field("radius", &Circle::radius);
  }
};
struct Square : Shape {
  // The default shows up in the write test, where an untouched Square is expected as "side": 2.
  int side = 2;
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Shape>();
    f.Field("side", &Square::side);
  }
};

struct BaseRecord {
  // Differs from the empty string, so a base field that was never filled can be told from one that
  // was read as empty.
  std::string id = "base";
  template <class L>
  static void JsonFields(L& f) {
    f.Field("id", &BaseRecord::id);
  }
};

// One record with a field of every kind the mapper handles.
struct Record : BaseRecord {
  std::string appId;
  // Both directions of the exclusion are checked against this default: reading {"cache":"other"}
  // must leave "cached", and a written record must not carry the field.
  std::string cache = "cached";
  // Green is not the enum's zero value, so a failed read that keeps the default differs from one
  // that resets the field to 0, which would be Red.
  Color color = Color::Green;
  Level level = Level::Low;
  int count = 3;
  unsigned small = 0;
  std::int64_t big = 0;
  float ratio = 0.5f;
  double precise = 0;
  char letter = 'a';
  bool flag = false;
  long asText = 12;
  // Starts engaged so that an explicit null has a visible effect: it empties the optional, whereas
  // null leaves a plain field such as count at its default.
  std::optional<std::string> idfv = "present";
  std::vector<Point> points;
  std::vector<std::vector<int>> grid;
  std::map<std::string, int> scores;
  std::map<Color, std::vector<int>> byColor;
  std::map<int, std::string> byNumber;
  std::shared_ptr<Shape> shape;
  std::vector<std::shared_ptr<Shape>> shapes;
  std::shared_ptr<Point> origin;
  Tessarin::PropertyTree extra;
  std::string rawJson;
  std::chrono::sys_seconds when{};
  std::chrono::milliseconds timeout{1500};

  template <class L>
  static void JsonFields(L& f) {
    // Called before the record's own fields because the base-class fields are expected first in
    // the text; the write test compares the positions of "id" and "app_id".
    f.template Base<BaseRecord>();
    // The alias is the name that gets written. Reading takes app_id and falls back to appId where
    // the alias is absent.
    f.Field("appId", &Record::appId).Alias("app_id");
    f.Field("cache", &Record::cache).Exclude();
    f.Field("color", &Record::color);
    f.Field("level", &Record::level);
    f.Field("count", &Record::count);
    f.Field("small", &Record::small);
    f.Field("big", &Record::big);
    f.Field("ratio", &Record::ratio);
    f.Field("precise", &Record::precise);
    f.Field("letter", &Record::letter);
    f.Field("flag", &Record::flag);
    // The number travels as JSON text: 42 is written as "42" with its quotes.
    f.Field("asText", &Record::asText).AsString();
    f.Field("idfv", &Record::idfv);
    f.Field("points", &Record::points);
    f.Field("grid", &Record::grid);
    f.Field("scores", &Record::scores);
    f.Field("byColor", &Record::byColor);
    f.Field("byNumber", &Record::byNumber);
    // Wraps the value in an object holding core_InstanceType, the registered name, and
    // core_InstanceValue, the fields. Without the type name a reader could not tell a Circle from
    // a Square behind a Shape pointer.
    f.Field("shape", &Record::shape).EncodeInstanceType();
    f.Field("shapes", &Record::shapes).EncodeInstanceType();
    // Has no instance type encoding, so the point is written as a bare object and read back as the
    // declared type.
    f.Field("origin", &Record::origin);
    f.Field("extra", &Record::extra);
    // The string holds JSON, not text to be quoted: {"k":1} in the member appears as a nested
    // object in the output, and a nested object is read back into the string.
    f.Field("rawJson", &Record::rawJson).Directly();
    f.Field("when", &Record::when);
    f.Field("timeout", &Record::timeout);
  }
};

// Times as fine as the platform's clock, which reaches only the years 1678 to 2262.
struct Stamp {
  std::chrono::system_clock::time_point at{};
  // Seven is an arbitrary non-zero default: a rejected span must leave 7ns, which would not be
  // mistaken for a span that was read as zero.
  std::chrono::nanoseconds span{7};

  template <class L>
  static void JsonFields(L& f) {
    f.Field("at", &Stamp::at);
    f.Field("span", &Stamp::span);
  }
};

}  // namespace MapperTests

namespace {

using namespace Tessarin;
using namespace Tessarin::Serialization::Json;
using namespace MapperTests;
using namespace std::chrono_literals;

// Swaps in a registry of its own for the length of each test, so the names registered here do not
// stay behind for other tests.
class ObjectMapperTest : public framework_testing::FrameworkTest {
 protected:
  ObjectMapperTest() : registry(std::make_shared<TypeRegistry>()) {
    registry->Register<Shape>("MapperTests.Shape");
    registry->Register<Circle>("MapperTests.Circle").Bases<Shape>();
    // The former name is for reading only: "MapperTests.Box" in the input gives a Square, while a
    // Square is written as "MapperTests.Square".
    registry->Register<Square>("MapperTests.Square").Bases<Shape>().FormerlyKnownAs("MapperTests.Box");
    registry->Register<Point>("MapperTests.Point");
    // Keeps what UseRegistry returned, because the destructor needs it to put things back.
    // Registration comes first, so the registry is complete when it is installed.
    previous = Utility::ReflectionUtility::UseRegistry(registry);
  }
  ~ObjectMapperTest() override { Utility::ReflectionUtility::UseRegistry(previous); }

  std::shared_ptr<TypeRegistry> registry;
  std::shared_ptr<TypeRegistry> previous;
};

TEST_F(ObjectMapperTest, FillsEachKindOfField) {
  struct Case {
    const char* what;
    const char* json;
    std::function<void(const Record&)> check;
    // Null means the row must log no error at all, not merely that no particular error is looked
    // for.
    const char* error = nullptr;
  };
  const Case cases[] = {
      {"alias", R"({"app_id":"com.x"})", [](const Record& r) { EXPECT_EQ(r.appId, "com.x"); }},
      {"field name where the alias is absent", R"({"appId":"by name"})", [](const Record& r) { EXPECT_EQ(r.appId, "by name"); }},
      {"base-class field", R"({"id":"rec"})", [](const Record& r) { EXPECT_EQ(r.id, "rec"); }},
      {"excluded field", R"({"cache":"other"})", [](const Record& r) { EXPECT_EQ(r.cache, "cached"); }},
      {"enum by name", R"({"color":"Blue"})", [](const Record& r) { EXPECT_EQ(r.color, Color::Blue); }},
      {"enum by number", R"({"color":0})", [](const Record& r) { EXPECT_EQ(r.color, Color::Red); }},
      {"enum without names", R"({"level":5})", [](const Record& r) { EXPECT_EQ(r.level, Level::High); }},
      {"unknown enum name", R"({"color":"Purple"})", [](const Record& r) { EXPECT_EQ(r.color, Color::Green); },
       "Can't parse and match type for field: color with value 'Purple'"},
      {"number as text", R"({"count":"7","ratio":"0.25"})",
       [](const Record& r) {
         // Text is converted to the field's own type: "7" becomes the integer 7 and "0.25" a
         // float. 0.25 is exact in binary, so plain equality is enough.
         EXPECT_EQ(r.count, 7);
         EXPECT_EQ(r.ratio, 0.25f);
       }},
      {"fraction for an integer", R"({"count":7.5})", [](const Record& r) { EXPECT_EQ(r.count, 3); },
       "Can't parse and match type for field: count with value '7.5'"},
      {"negative for unsigned", R"({"small":-1})", [](const Record& r) { EXPECT_EQ(r.small, 0u); },
       "Can't parse and match type for field: small with value '-1'"},
      {"64-bit integer", R"({"big":9007199254740993})", [](const Record& r) { EXPECT_EQ(r.big, 9007199254740993); }},
      {"character and its code", R"({"letter":"z"})", [](const Record& r) { EXPECT_EQ(r.letter, 'z'); }},
      {"character code", R"({"letter":65})", [](const Record& r) { EXPECT_EQ(r.letter, 'A'); }},
      {"boolean text", R"({"flag":"True"})", [](const Record& r) { EXPECT_TRUE(r.flag); }},
      {"null optional", R"({"idfv":null})", [](const Record& r) { EXPECT_FALSE(r.idfv); }},
      {"null keeps a plain field's default", R"({"count":null,"points":null})",
       [](const Record& r) {
         // Null for a plain field is not an error: count keeps 3 and the list stays empty, and the
         // row expects a log without errors.
         EXPECT_EQ(r.count, 3);
         EXPECT_TRUE(r.points.empty());
       }},
      {"list of objects", R"({"points":[{"x":1},{"y":2}]})",
       [](const Record& r) { EXPECT_EQ(r.points, (std::vector<Point>{{1, 0}, {0, 2}})); }},
      {"nested lists", R"({"grid":[[1,2],[],[3]]})",
       [](const Record& r) { EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}})); }},
      {"map by text", R"({"scores":{"a":1,"b":2}})",
       [](const Record& r) { EXPECT_EQ(r.scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}})); }},
      {"map by enum of lists", R"({"byColor":{"Red":[1],"Blue":[2,3]}})",
       [](const Record& r) {
         EXPECT_EQ(r.byColor, (std::map<Color, std::vector<int>>{{Color::Red, {1}}, {Color::Blue, {2, 3}}}));
       }},
      {"map by number skips a bad key", R"({"byNumber":{"1":"one","x":"bad"}})",
       [](const Record& r) { EXPECT_EQ(r.byNumber, (std::map<int, std::string>{{1, "one"}})); },
       "Can't parse and match type for field: byNumber with value 'x'"},
      {"encoded instance type",
       R"({"shape":{"core_InstanceType":"MapperTests.Circle","core_InstanceValue":{"label":"c","radius":2.5}}})",
       [](const Record& r) {
         const auto* circle = dynamic_cast<const Circle*>(r.shape.get());
         // ASSERT in a lambda returns only from the lambda. It guards the dereferences below,
         // while the loop still checks the log and goes on to the next row.
         ASSERT_NE(circle, nullptr);
         EXPECT_EQ(circle->label, "c");
         EXPECT_EQ(circle->radius, 2.5);
       }},
      {"encoded instance types in a list, by a former name",
       R"({"shapes":[{"core_InstanceType":"MapperTests.Box","core_InstanceValue":{"side":9}},null]})",
       [](const Record& r) {
         ASSERT_EQ(r.shapes.size(), 2u);
         ASSERT_NE(dynamic_cast<const Square*>(r.shapes[0].get()), nullptr);
         EXPECT_EQ(dynamic_cast<const Square*>(r.shapes[0].get())->side, 9);
         // A null element keeps its place in the list instead of being dropped, so the positions
         // of the other elements do not shift.
         EXPECT_EQ(r.shapes[1], nullptr);
       }},
      {"unknown instance type", R"({"shape":{"core_InstanceType":"MapperTests.Triangle"}})",
       [](const Record& r) { EXPECT_EQ(r.shape, nullptr); },
       "The instance type 'MapperTests.Triangle' of field shape is not a known MapperTests.Shape."},
      {"plain pointer", R"({"origin":{"x":4}})", [](const Record& r) {
         ASSERT_NE(r.origin, nullptr);
         EXPECT_EQ(*r.origin, (Point{4, 0}));
       }},
      {"value for an object", R"({"origin":5})", [](const Record& r) { EXPECT_EQ(r.origin, nullptr); },
       "Unable to parse object 5 of type MapperTests.Point with key origin"},
      {"value for a list", R"({"points":"x"})", [](const Record& r) { EXPECT_TRUE(r.points.empty()); },
       "Can't parse and match type for field: points with value 'x'"},
      {"free-form tree", R"({"extra":{"any":[1,{"b":true}]}})",
       [](const Record& r) { EXPECT_EQ(GetJsonFromPropertyTree(r.extra), R"({"any":[1,{"b":true}]})"); }},
      {"JSON held as text", R"({"rawJson":{"k":[1,2]}})", [](const Record& r) { EXPECT_EQ(r.rawJson, R"({"k":[1,2]})"); }},
      {"date and time span", R"({"when":"2026-06-01T12:30:05","timeout":"1.02:03:04.5000000"})",
       [](const Record& r) {
         // The span reads as days.hours:minutes:seconds with a seven-digit fraction:
         // 1.02:03:04.5000000 is 24h + 2h + 3min + 4.5s, or 93784500 ms.
         EXPECT_EQ(r.when, std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 12h + 30min + 5s);
         EXPECT_EQ(r.timeout, 24h + 2h + 3min + 4500ms);
       }},
      {"bad date", R"({"when":"yesterday"})", [](const Record& r) { EXPECT_EQ(r.when, std::chrono::sys_seconds{}); },
       "Can't parse and match type for field: when with value 'yesterday'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this an error logged for an earlier row would fail the rows after it that expect
    // none.
    log.Clear();
    c.check(DeserializeFromString<Record>(c.json));
    // An expected error is matched by its text, so a row with a bad value passes only if the
    // field, the offending value and the wording all appear in the log.
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error)) << "missing error: " << c.error;
    } else {
      EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
  }
}

// Moves the fields away from their defaults wherever it matters, so a field lost on the way out or
// back shows up as a difference.
Record FullRecord() {
  Record r;
  r.id = "r1";
  r.appId = "com.x";
  r.cache = "never written";
  r.color = Color::Blue;
  r.level = Level::High;
  r.count = -4;
  // Above 2147483647, the largest 32-bit signed value, so passing through a signed int would
  // change it.
  r.small = 4000000000u;
  // The magnitude is 2^53 + 1, the first whole number a double cannot hold. A path through double
  // would give -9007199254740992.
  r.big = -9007199254740993;
  // As a double, 0.1f is about 0.100000001490116. The write test expects plain 0.1, so the float
  // has to be formatted as a float.
  r.ratio = 0.1f;
  r.precise = 1e300;
  r.letter = 'A';
  r.flag = true;
  r.asText = 42;
  r.idfv.reset();
  r.points = {{1, 2}};
  r.grid = {{1}, {}};
  r.scores = {{"a", 1}};
  r.byColor = {{Color::Red, {7}}};
  r.byNumber = {{3, "three"}};
  auto circle = std::make_shared<Circle>();
  circle->label = "c";
  circle->radius = 0.5;
  r.shape = circle;
  // Pairs a real object with a null to cover both forms of list element; the null is written as
  // null, without a type wrapper.
  r.shapes = {std::make_shared<Square>(), nullptr};
  r.origin = std::make_shared<Point>(Point{5, 6});
  r.extra = GetPropertyTreeFromJson(R"({"free":[true]})");
  r.rawJson = R"({"k":1})";
  r.when = std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + 3h + 4min + 5s;
  r.timeout = 250ms;
  return r;
}

// Stamp counts nanoseconds in 64 bits, which reaches about 9223372036.85 seconds either side of
// 1970. Values outside must be refused rather than wrap round into a plausible wrong time.
TEST_F(ObjectMapperTest, TimesBeyondWhatTheFieldHoldsAreRejectedWithTheMismatchLog) {
  using std::chrono::sys_days;
  using std::chrono::year;
  struct Case {
    const char* json;
    std::chrono::system_clock::time_point at;
    std::chrono::nanoseconds span;
    bool rejected;
  };
  // The first row is the last whole second that fits: 106751 days, 23:47:16 is 9223372036 s. One
  // row later in the table, half a second before 1970 checks a negative time with a fraction.
  // 106752 days is 9223372800 s and already too much; 10675200 days would also overflow a 64-bit
  // count of 100 ns ticks, and the last row overflows on the negative side.
  const Case cases[] = {
      {R"({"at":"2262-04-11T23:47:16","span":"106751.23:47:16"})", sys_days{year{2262} / 4 / 11} + 23h + 47min + 16s,
       106751 * 24h + 23h + 47min + 16s, false},
      {R"({"at":"1969-12-31T23:59:59.5"})", sys_days{year{1970} / 1 / 1} - 500ms, 7ns, false},
      {R"({"at":"9999-12-31T23:59:59"})", {}, 7ns, true},
      {R"({"at":"0001-01-01T00:00:00"})", {}, 7ns, true},
      {R"({"span":"106752.00:00:00"})", {}, 7ns, true},
      {R"({"span":"10675200.00:00:00"})", {}, 7ns, true},
      {R"({"span":"-99999999999999.00:00:00"})", {}, 7ns, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log.Clear();
    const auto stamp = DeserializeFromString<Stamp>(c.json);
    // For rejected rows the expected values are the member defaults, the epoch and 7ns, so this
    // also shows that nothing was partly stored.
    EXPECT_EQ(stamp.at, c.at);
    EXPECT_EQ(stamp.span, c.span);
    // Compares the two booleans, so a missing log fails and so does a log for a value that fits.
    EXPECT_EQ(log.Contains("Can't parse and match type for field"), c.rejected);
  }
  // Whole seconds hold every year of the format.
  EXPECT_EQ(DeserializeFromString<Record>(R"({"when":"9999-12-31T23:59:59"})").when,
            sys_days{year{9999} / 12 / 31} + 23h + 59min + 59s);
}

TEST_F(ObjectMapperTest, WritesEachKindOfField) {
  const std::string text = SerializeToString(FullRecord());
  // The field cache is absent here on purpose: the equality below then proves that "never written"
  // stays out of the output.
  const auto expected = nlohmann::json::parse(R"({
    "id": "r1", "app_id": "com.x", "color": "Blue", "level": 5, "count": -4, "small": 4000000000,
    "big": -9007199254740993, "ratio": 0.1, "precise": 1e+300, "letter": 65, "flag": true, "asText": "42",
    "idfv": null, "points": [{"x": 1, "y": 2}], "grid": [[1], []], "scores": {"a": 1}, "byColor": {"Red": [7]},
    "byNumber": {"3": "three"},
    "shape": {"core_InstanceType": "MapperTests.Circle", "core_InstanceValue": {"label": "c", "radius": 0.5}},
    "shapes": [{"core_InstanceType": "MapperTests.Square", "core_InstanceValue": {"label": "", "side": 2}}, null],
    "origin": {"x": 5, "y": 6}, "extra": {"free": [true]}, "rawJson": {"k": 1},
    "when": "2026-01-02T03:04:05", "timeout": "00:00:00.2500000"})");
  // Comparing parsed trees ignores member order and white space. Those parts of the text that do
  // matter are checked separately on the raw string below.
  EXPECT_EQ(nlohmann::json::parse(text), expected) << text;
  EXPECT_LT(text.find("\"id\""), text.find("\"app_id\"")) << "base-class fields first";
  // The comma closes the number, so 0.10000000149 would not match. It also relies on another field
  // following ratio in the output.
  EXPECT_NE(text.find("\"ratio\":0.1,"), std::string::npos) << "shortest form of the float";
}

TEST_F(ObjectMapperTest, WrittenRecordReadsBackEqual) {
  const Record original = FullRecord();
  const Record copy = DeserializeFromString<Record>(SerializeToString(original));
  // Record has no equality operator, so the two are compared by their text. Fields the text omits
  // need their own check, as cache has below.
  EXPECT_EQ(SerializeToString(copy), SerializeToString(original));
  EXPECT_EQ(copy.cache, "cached");
  // Exact equality is intended: the shortest text of a float still reads back to the same bits.
  EXPECT_EQ(copy.ratio, original.ratio);
  EXPECT_EQ(copy.big, original.big);
  EXPECT_EQ(copy.when, original.when);
}

// JSON has no form for NaN or infinity, so writing them as such would make the whole document
// unreadable. Each such field costs one warning, hence the count of 2.
TEST_F(ObjectMapperTest, NonFiniteNumbersAreWrittenAsNull) {
  Record r;
  r.precise = std::numeric_limits<double>::quiet_NaN();
  r.ratio = -std::numeric_limits<float>::infinity();
  const std::string text = SerializeToString(r);
  EXPECT_NE(text.find("\"precise\":null"), std::string::npos) << text;
  EXPECT_NE(text.find("\"ratio\":null"), std::string::npos) << text;
  EXPECT_EQ(log.Count(engine::LogType::Warning, "is not finite"), 2);
}

TEST_F(ObjectMapperTest, UnregisteredInstanceTypeIsWrittenAsNull) {
  // Inherits the static JsonFields of Shape, so its fields could be listed; what it lacks is a
  // registered name to write as the instance type.
  struct Hexagon : Shape {};
  Record r;
  r.shape = std::make_shared<Hexagon>();
  EXPECT_NE(SerializeToString(r).find("\"shape\":null"), std::string::npos);
  EXPECT_EQ(log.Count(engine::LogType::Error, "is not a registered JSON type"), 1);
}

// Two trees play different roles: touched says which fields to revisit, and merged supplies their
// new values. A field that differs only in merged must be left alone.
TEST_F(ObjectMapperTest, PatchRereadsTouchedFieldsFromTheMergedTree) {
  Record live = DeserializeFromString<Record>(R"({"count":9,"appId":"a","points":[{"x":1},{"x":2}]})");
  const PropertyTree merged = GetPropertyTreeFromJson(R"({"count":10,"appId":"b","points":[{"x":7},{"x":2}]})");
  const PropertyTree touched = GetPropertyTreeFromJson(R"({"points":[{"x":7}],"flag":null})");
  // Set after reading, so the later return to false can only come from the patch.
  live.flag = true;
  PatchObject(live, &merged, &touched);
  // The touched tree names one point but the merged tree holds two. Reading from touched would
  // lose the second point.
  EXPECT_EQ(live.points, (std::vector<Point>{{7, 0}, {2, 0}})) << "the whole list from the merged tree";
  EXPECT_FALSE(live.flag) << "touched, absent from the merged tree: back to the default";
  EXPECT_EQ(live.count, 9) << "not touched";
  EXPECT_EQ(live.appId, "a");

  PatchObject(live, nullptr, nullptr);
  // Passing null for both trees is a full reset, not a call without effect: count goes from 9 back
  // to 3.
  EXPECT_EQ(live.count, 3) << "no data at all: every field back to its default";
  EXPECT_TRUE(live.points.empty());
}

TEST_F(ObjectMapperTest, UntypedFillGoesThroughTheRegistry) {
  const PropertyTree tree = GetPropertyTreeFromJson(R"({"label":"s","side":4})");
  // The type is chosen at run time, so the result is untyped for the compiler. The static_cast
  // below checks nothing and must name the type that was looked up.
  auto object = DeserializeFromPropertyTree(&tree, registry->Find("MapperTests.Square"));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(static_cast<Square*>(object.get())->side, 4);
  // The same tree also fills a plain Shape: side is not one of its fields and does not stop label
  // from being read.
  auto shape = DeserializeFromPropertyTree(&tree, registry->Find("MapperTests.Shape"));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(static_cast<Shape*>(shape.get())->label, "s");
  try {
    DeserializeFromPropertyTree(nullptr, registry->Find("MapperTests.Square"));
    // Reached only if nothing was thrown; without it a call that accepts null would pass
    // unnoticed.
    FAIL();
  } catch (const ArgumentNullException& error) {
    EXPECT_STREQ(error.what(), "Property tree cannot be null");
  }
  try {
    DeserializeFromPropertyTree(&tree, nullptr);
    FAIL();
  } catch (const ArgumentNullException& error) {
    EXPECT_STREQ(error.what(), "Type cannot be null when deserializing object");
  }
}

}  // namespace
