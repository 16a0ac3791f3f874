// The object mapper filling objects from outside JSON: configuration nodes as remote patches
// give them, and a record of every field kind the mapper reads (numbers of each width, dates,
// time spans, enumerations, lists, maps, optionals, nested objects).
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/assets_config_node.h"
#include "framework/consent/consent_config_node.h"
#include "framework/facebook/facebook_config_node.h"
#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json.h"
#include "tests/fuzz/fuzz_support.h"

namespace FuzzRecords {

enum class Shade { Light, Dark };

struct Inner {
  int count = 0;
  std::string label;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("count", &Inner::count);
    f.Field("label", &Inner::label);
  }
};

struct EveryKind {
  bool flag = false;
  std::int8_t tiny = 0;
  std::uint16_t small = 0;
  std::int32_t whole = 0;
  std::uint64_t big = 0;
  float ratio = 0;
  double precise = 0;
  char letter = 'a';
  Shade shade = Shade::Light;
  std::optional<std::string> name;
  std::vector<int> numbers;
  std::vector<std::vector<Inner>> grid;
  std::map<std::string, double> scores;
  std::map<int, Inner> byNumber;
  std::chrono::system_clock::time_point when{};
  std::chrono::sys_seconds day{};
  std::chrono::nanoseconds span{};
  std::chrono::milliseconds timeout{};

  template <class L>
  static void JsonFields(L& f) {
    f.Field("flag", &EveryKind::flag);
    f.Field("tiny", &EveryKind::tiny);
    f.Field("small", &EveryKind::small);
    f.Field("whole", &EveryKind::whole);
    f.Field("big", &EveryKind::big);
    f.Field("ratio", &EveryKind::ratio);
    f.Field("precise", &EveryKind::precise);
    f.Field("letter", &EveryKind::letter);
    f.Field("shade", &EveryKind::shade);
    f.Field("name", &EveryKind::name);
    f.Field("numbers", &EveryKind::numbers);
    f.Field("grid", &EveryKind::grid);
    f.Field("scores", &EveryKind::scores);
    f.Field("byNumber", &EveryKind::byNumber);
    f.Field("when", &EveryKind::when);
    f.Field("day", &EveryKind::day);
    f.Field("span", &EveryKind::span);
    f.Field("timeout", &EveryKind::timeout);
  }
};

}  // namespace FuzzRecords

namespace {

// Fills a T from `text` and writes it back; the writer's text must fill a T again. Nodes are
// filled in place, as the configuration fills them (they cannot be moved).
template <class T>
void RoundTrip(std::string_view text) {
  using namespace Tessarin::Serialization::Json;
  T value;
  FillObject(value, GetPropertyTreeFromJson(text));
  T again;
  FillObject(again, GetPropertyTreeFromJson(SerializeToString(value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  const std::string_view text = fuzz_support::Text(data, size);
  try {
    RoundTrip<FuzzRecords::EveryKind>(text);
    RoundTrip<Tessarin::Assets::AssetsConfigNode>(text);
    RoundTrip<Tessarin::Consent::ConsentConfigNode>(text);
    RoundTrip<Tessarin::Facebook::FacebookConfigNode>(text);
    // A node's derived values are computed from what was read.
    Tessarin::Assets::AssetsConfigNode assets;
    Tessarin::Serialization::Json::FillObject(assets, Tessarin::Serialization::Json::GetPropertyTreeFromJson(text));
    (void)assets.TemporaryResourcesRetentionSpan();
  } catch (const Tessarin::Serialization::Json::InvalidJsonFormatException&) {
  }
  return 0;
}
