/*
 * Turns single JSON values into C++ values for the field templates, which choose a reader by the
 * field's type. Readers check the JSON kind before they take a value and count on
 * DataReadContext::Fail to throw, so the code after a failed check never runs. Templates and
 * registered assets share one path: ReadName yields a name or nothing for null, and the name is
 * then looked up. The context passed along holds the field path that messages report.
 */
#include "engine/data/data_fields.h"

#include "engine/rendering/material_registry.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/rendering/texture_registry.h"
#include "engine/resources/asset_load_error.h"

namespace engine::data_detail {

namespace {

constexpr std::size_t kShownValueLength = 40;

// Finds a named asset through its registry; a missing or unreadable one fails at this field.
template <class T, class Find>
void ReadRegistered(const nlohmann::json& json, std::shared_ptr<T>& out, const char* kind, Find&& find,
                    DataReadContext& context) {
  const auto name = ReadName(json, context);
  if (!name) {
    out = nullptr;
    return;
  }
  try {
    out = find(*name);
  } catch (const AssetLoadError& error) {
    // The asset's own error is rethrown as one at this field, with its text kept as the reason.
    context.Fail(std::string("cannot load the ") + kind + " \"" + *name + "\": " + error.what());
  }
  // This stays outside the try block: Fail throws a DataError, itself an AssetLoadError, which the
  // handler above would catch and wrap a second time.
  if (!out) context.Fail(std::string("no ") + kind + " named \"" + *name + "\"");
}

}  // namespace

std::string Describe(const nlohmann::json& json) {
  std::string shown = json.dump();
  if (shown.size() > kShownValueLength) shown = shown.substr(0, kShownValueLength) + "...";
  return std::string(json.type_name()) + " " + shown;
}

void ExpectKind(bool matches, const char* expected, const nlohmann::json& json, DataReadContext& context) {
  if (!matches) context.Fail(std::string("expected ") + expected + ", found " + Describe(json));
}

void FailUnknownField(const std::string& key, std::vector<std::string_view> known, DataReadContext& context) {
  // Steps into the offending member so that the reported path ends with its name, not with the
  // object around it.
  auto scope = context.Field(key);
  std::string list;
  for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
  context.Fail("unknown field; the known fields are " + (list.empty() ? std::string("none") : list));
}

void ReadBool(const nlohmann::json& json, bool& out, DataReadContext& context) {
  ExpectKind(json.is_boolean(), "true or false", json, context);
  out = json.get<bool>();
}

namespace {
// A whole number as a double when the JSON holds one written with a fraction part of zero.
double WholeNumber(const nlohmann::json& json, DataReadContext& context) {
  ExpectKind(json.is_number(), "a whole number", json, context);
  const double value = json.get<double>();
  // 3.0 equals its floor and passes; -2.5 has the floor -3 and fails.
  if (value != std::floor(value)) context.Fail("expected a whole number, found " + Describe(json));
  return value;
}
}  // namespace

std::int64_t ReadSigned(const nlohmann::json& json, std::int64_t min, std::int64_t max, DataReadContext& context) {
  bool inRange = false;
  std::int64_t value = 0;
  // is_number_integer() is also true for unsigned values, so the unsigned test has to come first.
  if (json.is_number_unsigned()) {
    const auto raw = json.get<std::uint64_t>();
    // Compared as unsigned, because 2^63 or more would turn negative in the cast below and could
    // seem to fit. `min` is not tested here, which is right while it is zero or less, as the
    // limits of signed types are.
    inRange = raw <= static_cast<std::uint64_t>(max);
    value = static_cast<std::int64_t>(raw);
  } else if (json.is_number_integer()) {
    value = json.get<std::int64_t>();
    inRange = value >= min && value <= max;
  } else {
    // 2^63 is the first double past the 64-bit range (the maximum itself rounds up to it), so
    // the cast is checked against it and the range on the whole number that results.
    const double whole = WholeNumber(json, context);
    constexpr double kPastSigned = 9223372036854775808.0;
    // The lower bound is included since -2^63 is exactly a double and also the smallest 64-bit
    // value. Casting a double outside these bounds would be undefined.
    if (whole >= -kPastSigned && whole < kPastSigned) {
      value = static_cast<std::int64_t>(whole);
      inRange = value >= min && value <= max;
    }
  }
  if (!inRange) {
    context.Fail("the number " + json.dump() + " is out of range [" + std::to_string(min) + ", " +
                 std::to_string(max) + "]");
  }
  return value;
}

std::uint64_t ReadUnsigned(const nlohmann::json& json, std::uint64_t max, DataReadContext& context) {
  bool inRange = false;
  std::uint64_t value = 0;
  if (json.is_number_unsigned()) {
    value = json.get<std::uint64_t>();
    inRange = value <= max;
  } else if (json.is_number_integer()) {
    inRange = false;  // a negative whole number
  } else {
    const double whole = WholeNumber(json, context);
    constexpr double kPastUnsigned = 18446744073709551616.0;  // 2^64, as for the signed range
    if (whole >= 0 && whole < kPastUnsigned) {
      value = static_cast<std::uint64_t>(whole);
      // For a `max` of 255, 256.0 passes the test before the cast and is refused here.
      inRange = value <= max;
    }
  }
  if (!inRange) context.Fail("the number " + json.dump() + " is out of range [0, " + std::to_string(max) + "]");
  return value;
}

double ReadNumber(const nlohmann::json& json, DataReadContext& context) {
  ExpectKind(json.is_number(), "a number", json, context);
  return json.get<double>();
}

void ReadString(const nlohmann::json& json, std::string& out, DataReadContext& context) {
  ExpectKind(json.is_string(), "a string", json, context);
  out = json.get<std::string>();
}

void ReadNumbers(const nlohmann::json& json, std::span<float> out, std::size_t minCount, DataReadContext& context) {
  // With room for four numbers and a minimum of three the text is "a list of 3 to 4 numbers";
  // equal counts give the shorter form.
  const std::string expected = minCount == out.size()
                                   ? "a list of " + std::to_string(minCount) + " numbers"
                                   : "a list of " + std::to_string(minCount) + " to " + std::to_string(out.size()) + " numbers";
  ExpectKind(json.is_array() && json.size() >= minCount && json.size() <= out.size(), expected.c_str(), json, context);
  // Elements past the end of the list keep what the caller put there, which is how a colour of
  // three numbers keeps its alpha of 1.
  for (std::size_t i = 0; i < json.size(); ++i) {
    auto scope = context.Index(i);
    out[i] = static_cast<float>(ReadNumber(json[i], context));
  }
}

std::optional<std::string> ReadName(const nlohmann::json& json, DataReadContext& context) {
  // Only null means none; an empty string is returned as a name.
  if (json.is_null()) return std::nullopt;
  ExpectKind(json.is_string(), "a name or null", json, context);
  return json.get<std::string>();
}

void ReadTemplate(const nlohmann::json& json, Template& out, DataReadContext& context) {
  const auto name = ReadName(json, context);
  // Checked before `out` is assigned, so an unknown name leaves the old template in place.
  if (name && !Template::Exists(*name)) context.Fail("no template named \"" + *name + "\" is registered");
  out = name ? Template(*name) : Template();
}

void ReadSprite(const nlohmann::json& json, std::shared_ptr<Sprite>& out, DataReadContext& context) {
  // The sprite, material and texture readers differ only in the registry asked and the word used
  // in messages.
  ReadRegistered(json, out, "sprite", SpriteRegistry::Find, context);
}

void ReadMaterial(const nlohmann::json& json, std::shared_ptr<Material>& out, DataReadContext& context) {
  ReadRegistered(json, out, "material", MaterialRegistry::Find, context);
}

void ReadTexture(const nlohmann::json& json, std::shared_ptr<Texture2D>& out, DataReadContext& context) {
  ReadRegistered(json, out, "texture", TextureRegistry::Find, context);
}

}  // namespace engine::data_detail
