/*
 * Supplies the parts of the object mapper that need no templates: conversions between text and
 * numbers, dates and time spans, the passage of raw JSON text into and out of a tree, and the
 * listing of a tree's children for the container readers. The parsers share one contract: they
 * trim the text, demand that it be used up to its end, and report failure as an empty optional,
 * leaving the log message to the caller. The listed children are pointers into the tree, which
 * must outlive them.
 */
#include "framework/json/object_mapper.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json_parser.h"
#include "framework/json/json_writer.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::Serialization::Json {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Succeeds when the number takes up the whole trimmed text: " +42 " gives 42, while "42x", an
// empty text, "4.5" for an integer type and a number out of N's range give nothing. The plus sign
// is removed first because std::from_chars does not accept one.
template <class N>
std::optional<N> ParseWhole(std::string_view text) {
  text = Trimmed(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  N value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads exactly `count` digits and moves `at` past them on success alone; on failure `out` may
// hold a partial number. With a count of 2, "07" gives 7 and "7:" fails.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Pads to two characters but does not cut longer numbers, so callers pass values already reduced
// to their range.
std::string TwoDigits(long long value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

std::string JsonValue::Text() const {
  if (property) return property->Value();
  if (tree) return GetJsonFromPropertyTree(*tree);
  return {};
}

JsonValue JsonValue::At(const PropertyTree& level, std::string_view key) {
  JsonValue value;
  value.property = level.properties().Find(key);
  value.tree = level.propertyTrees().Find(key);
  return value;
}

namespace detail {

std::shared_ptr<const TypeRegistry> MapperRegistry() { return Utility::ReflectionUtility::registry(); }

void PutText(PropertyTree& parent, std::string key, std::string text, JsonObjectType type) {
  parent.PutProperty(key, std::move(text), type);
}

void PutNull(PropertyTree& parent, std::string key) { PutText(parent, std::move(key), "null", JsonObjectType::Null); }

void LogMismatch(const FieldContext& context, const JsonValue& value) {
  Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", context.name, value.Text());
}

void LogUnparsedObject(const JsonValue& value, const std::string& typeName, const FieldContext& context) {
  Log::ErrorFormat("Unable to parse object {0} of type {1} with key {2}", value.Text(), typeName, context.name);
}

void LogError(const std::string& message) { Log::Error(message); }

// JSON has no form for NaN or infinity. When the null is read back, a plain floating field returns
// to its default.
void WriteNonFinite(PropertyTree& parent, std::string key, double value, const FieldContext& context) {
  Log::WarningFormat("The number {0} of field {1} is not finite and was written to JSON as null.", value, context.name);
  PutNull(parent, std::move(key));
}

// Ignores case and surrounding white space, so " True " is true, but "1" and "yes" are not
// booleans. Only the input is lowered, so the words compared with must be in lower case.
std::optional<bool> ParseBoolean(std::string_view text) {
  text = Trimmed(text);
  auto equals = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  return std::nullopt;
}

std::optional<long long> ParseSigned(std::string_view text) { return ParseWhole<long long>(text); }
std::optional<unsigned long long> ParseUnsigned(std::string_view text) { return ParseWhole<unsigned long long>(text); }

std::optional<double> ParseDouble(std::string_view text) {
  auto value = ParseWhole<double>(text);
  // std::from_chars accepts spellings such as "inf" and "nan", which are refused here so that they
  // count as a mismatch.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string FormatDateTime(std::chrono::sys_seconds time) {
  // Rounding down to the day, not toward zero, keeps the time of day non-negative before 1970: one
  // second before the epoch becomes day -1 and 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(time - day);
  std::string year = std::to_string(static_cast<int>(date.year()));
  while (year.size() < 4) year.insert(year.begin(), '0');
  return year + "-" + TwoDigits(static_cast<unsigned>(date.month())) + "-" + TwoDigits(static_cast<unsigned>(date.day())) +
         "T" + TwoDigits(clock.hours().count()) + ":" + TwoDigits(clock.minutes().count()) + ":" +
         TwoDigits(clock.seconds().count());
}

// Accepts "yyyy-mm-ddThh:mm:ss" with an optional fraction and an optional "Z". An offset such as
// "+02:00" is left over at the end and fails the parse. Fields are checked for digits first and
// for range last, so February 30 and second 60 are refused too.
std::optional<ParsedDateTime> ParseDateTime(std::string_view text) {
  text = Trimmed(text);
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
      !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
      !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
      !Expect(text, at, ':') || !ReadDigits(text, at, 2, second)) {
    return std::nullopt;
  }
  long long nanos = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    // The first digit counts 100,000,000 ns and each further one a tenth of that: ".25" gives
    // 200,000,000 + 50,000,000. After nine digits the scale is 0, so more digits are accepted but
    // add nothing.
    long long scale = 100'000'000;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      nanos += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == start) return std::nullopt;
  }
  if (at < text.size() && text[at] == 'Z') ++at;
  if (at != text.size()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return ParsedDateTime{std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                            std::chrono::seconds(second),
                        std::chrono::nanoseconds(nanos)};
}

std::string FormatTimeSpan(std::int64_t ticks) {
  constexpr std::int64_t kPerSecond = 10'000'000;
  std::string text;
  // The negation is done in unsigned arithmetic because the lowest 64-bit value has no positive
  // counterpart in the signed type.
  unsigned long long magnitude = ticks < 0 ? 0ULL - static_cast<unsigned long long>(ticks) : ticks;
  if (ticks < 0) text += '-';
  const unsigned long long fraction = magnitude % kPerSecond;
  unsigned long long seconds = magnitude / kPerSecond;
  const unsigned long long days = seconds / 86400;
  seconds %= 86400;
  if (days > 0) text += std::to_string(days) + ".";
  text += TwoDigits(static_cast<long long>(seconds / 3600)) + ":" + TwoDigits(static_cast<long long>(seconds / 60 % 60)) +
          ":" + TwoDigits(static_cast<long long>(seconds % 60));
  if (fraction > 0) {
    const std::string digits = std::to_string(fraction);
    // The fraction is padded on the left to seven digits: 2500 ticks become ".0002500". Without
    // the zeros they would read back as a quarter of a second.
    text.append(1, '.').append(7 - digits.size(), '0').append(digits);
  }
  return text;
}

std::optional<std::int64_t> ParseTimeSpan(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  long long days = 0;
  const auto colon = text.find(':');
  const auto dot = text.find('.');
  // A dot before the first colon ends the day count, a later one starts the fraction: "1.02:03:04"
  // has one day, "02:03:04.5" has none.
  if (dot != std::string_view::npos && dot < colon) {
    auto parsed = ParseWhole<long long>(text.substr(0, dot));
    // The most days 64-bit ticks hold.
    constexpr long long kMaxDays = std::numeric_limits<std::int64_t>::max() / (86400LL * 10'000'000);
    // The limit, 10,675,199 days, keeps the multiplication by 86400 below from overflowing before
    // the checked arithmetic is reached.
    if (!parsed || *parsed < 0 || *parsed > kMaxDays) return std::nullopt;
    days = *parsed;
    text.remove_prefix(dot + 1);
  }
  std::size_t at = 0;
  int hours = 0, minutes = 0, seconds = 0;
  if (!ReadDigits(text, at, 2, hours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minutes) ||
      !Expect(text, at, ':') || !ReadDigits(text, at, 2, seconds) || hours > 23 || minutes > 59 || seconds > 59) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    // Fraction digits count from a tenth of a second down, so ".5" is 5,000,000 ticks. An eighth
    // digit is not consumed and makes the end check fail, as nothing below a tick can be held.
    std::int64_t scale = 1'000'000;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 7) {
      fraction += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == start) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  std::int64_t ticks = 0;
  if (__builtin_mul_overflow(days * 86400 + hours * 3600 + minutes * 60 + seconds, std::int64_t{10'000'000}, &ticks) ||
      __builtin_add_overflow(ticks, fraction, &ticks)) {
    return std::nullopt;
  }
  return negative ? -ticks : ticks;
}

// Chooses the JSON kind from the trimmed text: an object or array becomes a sub-tree, literals and
// numbers keep their kind, and empty text becomes null. Text that matches no case, or fails to
// parse, falls through to the last line and is stored untrimmed as a string. The branches that can
// fall through must leave `key` unmoved, since that line still needs it.
void WriteDirectJson(PropertyTree& parent, std::string key, const std::string& json, const FieldContext& context) {
  const std::string_view text = Trimmed(json);
  if (text.starts_with('{') || text.starts_with('[')) {
    try {
      parent.PutPropertyTree(key, ParseJsonToPropertyTree(text));
      return;
    } catch (const InvalidJsonFormatException& error) {
      Log::ErrorFormat("Field {0} holds JSON that does not parse and was written as text: {1}", context.name,
                       error.what());
    }
  } else if (text == "true" || text == "false") {
    PutText(parent, std::move(key), std::string(text), JsonObjectType::Boolean);
    return;
  } else if (text == "null" || text.empty()) {
    PutNull(parent, std::move(key));
    return;
  } else if (IsJsonNumber(text)) {
    PutText(parent, std::move(key), std::string(text), JsonObjectType::Number);
    return;
  } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    try {
      // A quoted string is wrapped in an array because the parser reads an object or array, not a
      // bare value. The unescaped text is then found under key "0", so the writer can escape it
      // afresh rather than a second time.
      std::string wrapped;
      wrapped.append(1, '[').append(text).append(1, ']');
      const PropertyTree holder = ParseJsonToPropertyTree(wrapped);
      if (const auto* value = holder.GetProperty("0")) {
        PutText(parent, std::move(key), value->Value(), JsonObjectType::String);
        return;
      }
    } catch (const InvalidJsonFormatException&) {
    }
  }
  PutText(parent, std::move(key), json, JsonObjectType::String);
}

// The reverse of WriteDirectJson. A string gets its escapes and quotes back so that the result is
// JSON text again; other kinds already hold their JSON spelling, and a missing value gives an
// empty text.
std::string ReadDirectJson(const JsonValue& value) {
  if (value.tree) return GetJsonFromPropertyTree(*value.tree);
  if (!value.property) return {};
  if (ObjectTypeOf(*value.property) == JsonObjectType::String) return Enquote(Escape(value.property->Value()));
  return value.property->Value();
}

std::vector<JsonValue> Elements(const PropertyTree& tree) {
  const auto values = tree.properties();
  const auto trees = tree.propertyTrees();
  std::vector<JsonValue> elements;
  elements.reserve(values.size() + trees.size());
  // Both sequences are already in index order here, so the children are merged as the JSON writer
  // does it, without a sort.
  if (tree.HasSequentialLayout() && tree.HasOrderedIndexes()) {
    auto value = values.begin();
    auto child = trees.begin();
    while (value != values.end() || child != trees.end()) {
      if (child == trees.end() || (value != values.end() && value.index() < child.index())) {
        elements.push_back({(*value++).value, nullptr});
      } else {
        elements.push_back({nullptr, (*child++).value});
      }
    }
    return elements;
  }
  std::vector<std::pair<std::size_t, JsonValue>> indexed;
  indexed.reserve(values.size() + trees.size());
  // Outside a sequential layout no key counts as an index, even "0", and the sort below is
  // skipped. In an array, keys that are not numbers share the largest index and so end up last.
  auto indexOf = [&](std::string_view key) {
    std::size_t index = 0;
    const auto result = std::from_chars(key.data(), key.data() + key.size(), index);
    const bool numeric = tree.HasSequentialLayout() && result.ec == std::errc() && result.ptr == key.data() + key.size();
    return numeric ? index : static_cast<std::size_t>(-1);
  };
  for (const auto& [key, property] : values) indexed.push_back({indexOf(key), JsonValue{property, nullptr}});
  for (const auto& [key, child] : trees) indexed.push_back({indexOf(key), JsonValue{nullptr, child}});
  if (tree.HasSequentialLayout()) {
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (auto& [index, value] : indexed) elements.push_back(value);
  return elements;
}

// The keys are copied, but the values still point into `tree`.
std::vector<std::pair<std::string, JsonValue>> Entries(const PropertyTree& tree) {
  std::vector<std::pair<std::string, JsonValue>> entries;
  for (const auto& [key, property] : tree.properties()) entries.push_back({std::string(key), JsonValue{property, nullptr}});
  for (const auto& [key, child] : tree.propertyTrees()) entries.push_back({std::string(key), JsonValue{nullptr, child}});
  return entries;
}

std::string JsonTextOf(const PropertyTree& tree) { return GetJsonFromPropertyTree(tree); }

}  // namespace detail

}  // namespace Tessarin::Serialization::Json
