#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/templates.h"
#include "engine/data/asset_ref.h"
#include "engine/data/data_read_context.h"
#include "engine/rendering/material.h"
#include "engine/rendering/sprite.h"
#include "engine/rendering/texture2d.h"

// Typed designer data read from JSON. A type declares its fields once, in a static
// `DeclareFields(engine::DataFields<T>&)`:
//
//   struct Reward {
//     int amount = 0;
//     static void DeclareFields(engine::DataFields<Reward>& f) { f.Add("amount", &Reward::amount); }
//   };
//   struct Level : engine::DataAsset {
//     float timeLimit; Difficulty difficulty; std::vector<Reward> rewards;
//     engine::AssetRef<Item> prize; engine::Template customer; std::shared_ptr<engine::Sprite> icon;
//     static void DeclareFields(engine::DataFields<Level>& f) {
//       f.Add("timeLimit", &Level::timeLimit, 30.0f).Add("difficulty", &Level::difficulty) ...;
//     }
//   };
//
// A field given a default may be left out of the file; a std::optional field may be too;
// every other field is required, and an object member the type does not declare is an error.
// Values: bool, whole numbers (range-checked), floating numbers, strings, enums by name (the
// enum's namespace defines `EnumNames(E)` returning a range of EnumName<E>), Color as
// [r, g, b] or [r, g, b, a], glm::vec2/vec3 as arrays, nested declared types as objects,
// std::vector as arrays, std::map<std::string, V> as objects, std::optional (null for none),
// AssetRef<T> by id, engine::Template by registered name, and sprites, materials and textures
// by their registry names. References by name may be null for none.

namespace engine {

// One entry of an enum's `EnumNames` list: the name a file uses for `value`.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class T>
class DataFields;

// A type that declares its fields, and an enum that lists its names.
template <class T>
concept DataObject = requires(DataFields<T>& fields) { T::DeclareFields(fields); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::ranges::range;
};

// Reads one value of any supported type (defined below); a value of the wrong kind, out of
// range or naming nothing known throws a DataError at the context's place.
template <class T>
void ReadDataValue(const nlohmann::json& json, T& out, DataReadContext& context);
// Hands every non-empty AssetRef inside `value` to the context, with its field path.
template <class T>
void CollectDataReferences(T& value, DataReadContext& context);

// The fields a type declares, in declaration order, which is also the order they are read.
template <class T>
class DataFields {
 public:
  // One declared field: its name, whether a file must give it, and how it is read, defaulted
  // and searched for references.
  struct Field {
    std::string name;
    bool required;
    std::function<void(const nlohmann::json&, T&, DataReadContext&)> read;
    std::function<void(T&)> applyDefault;
    std::function<void(T&, DataReadContext&)> collect;
  };

  // A required field (a std::optional one may be missing). Declaring a name twice throws
  // std::logic_error, as for the overload below.
  template <class M>
  DataFields& Add(std::string name, M T::*member) {
    return Insert(std::move(name), member, !IsOptional<M>::value, nullptr);
  }
  // A field that takes `fallback` when the file leaves it out.
  template <class M>
  DataFields& Add(std::string name, M T::*member, std::type_identity_t<M> fallback) {
    return Insert(std::move(name), member, false,
                  [member, fallback = std::move(fallback)](T& object) { object.*member = fallback; });
  }

  // Every field, and the one of a name (null when not declared).
  const std::vector<Field>& fields() const { return fields_; }
  const Field* Find(std::string_view name) const {
    const auto it = std::ranges::find(fields_, name, &Field::name);
    return it == fields_.end() ? nullptr : &*it;
  }

  // The fields T declares, gathered once (thread-safe); a DeclareFields that throws throws
  // here at each call until it succeeds.
  static const DataFields& Of() {
    static const DataFields declared = [] {
      DataFields fields;
      T::DeclareFields(fields);
      return fields;
    }();
    return declared;
  }

 private:
  template <class M>
  struct IsOptional : std::false_type {};
  template <class M>
  struct IsOptional<std::optional<M>> : std::true_type {};

  template <class M>
  DataFields& Insert(std::string name, M T::*member, bool required, std::function<void(T&)> applyDefault) {
    if (Find(name)) throw std::logic_error("the data field '" + name + "' is declared twice");
    fields_.push_back({std::move(name), required,
                       [member](const nlohmann::json& json, T& object, DataReadContext& context) {
                         ReadDataValue(json, object.*member, context);
                       },
                       std::move(applyDefault),
                       [member](T& object, DataReadContext& context) { CollectDataReferences(object.*member, context); }});
    return *this;
  }

  std::vector<Field> fields_;
};

namespace data_detail {

// Which container or reference a field's type is, for ReadDataValue's choice of reader.
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {
  using Target = T;
};
template <class T> inline constexpr bool kUnsupported = false;

// "string \"abc\"": the JSON type and (a short form of) the value, for messages.
std::string Describe(const nlohmann::json& json);
// The readers of single values; each throws a DataError at the context's place when the
// JSON is of another kind. Whole numbers may be written as 3.0 but must fit [min, max]; a
// floating number too large for a float field becomes infinity unchecked.
void ReadBool(const nlohmann::json& json, bool& out, DataReadContext& context);
std::int64_t ReadSigned(const nlohmann::json& json, std::int64_t min, std::int64_t max, DataReadContext& context);
std::uint64_t ReadUnsigned(const nlohmann::json& json, std::uint64_t max, DataReadContext& context);
double ReadNumber(const nlohmann::json& json, DataReadContext& context);
void ReadString(const nlohmann::json& json, std::string& out, DataReadContext& context);
// An array of minCount to out.size() numbers into the front of `out`.
void ReadNumbers(const nlohmann::json& json, std::span<float> out, std::size_t minCount, DataReadContext& context);
// A name, or nothing for null.
std::optional<std::string> ReadName(const nlohmann::json& json, DataReadContext& context);
// A registered template, sprite, material or texture by name, or none for null; a name that
// is not registered, or whose asset fails to load, throws a DataError.
void ReadTemplate(const nlohmann::json& json, Template& out, DataReadContext& context);
void ReadSprite(const nlohmann::json& json, std::shared_ptr<Sprite>& out, DataReadContext& context);
void ReadMaterial(const nlohmann::json& json, std::shared_ptr<Material>& out, DataReadContext& context);
void ReadTexture(const nlohmann::json& json, std::shared_ptr<Texture2D>& out, DataReadContext& context);
// Throws "expected <what>, found <json>" unless `matches`.
void ExpectKind(bool matches, const char* expected, const nlohmann::json& json, DataReadContext& context);
// Throws for a member the type does not declare, listing the fields it knows.
[[noreturn]] void FailUnknownField(const std::string& key, std::vector<std::string_view> known, DataReadContext& context);

// An enum by one of its names; another name throws, listing the known ones.
template <class E>
void ReadEnum(const nlohmann::json& json, E& out, DataReadContext& context) {
  ExpectKind(json.is_string(), "a name", json, context);
  const auto& name = json.get_ref<const std::string&>();
  std::string known;
  for (const auto& entry : EnumNames(E{})) {
    if (entry.name == name) {
      out = entry.value;
      return;
    }
    known += (known.empty() ? "" : ", ") + std::string(entry.name);
  }
  context.Fail("unknown value \"" + name + "\"; expected one of " + known);
}

// A declared type from an object: unknown members and missing required fields throw; left
// out fields with a default take it, others keep what `out` held.
template <class T>
void ReadObject(const nlohmann::json& json, T& out, DataReadContext& context) {
  ExpectKind(json.is_object(), "an object", json, context);
  const auto& declared = DataFields<T>::Of();
  for (const auto& [key, value] : json.items()) {
    if (!declared.Find(key)) {
      std::vector<std::string_view> known;
      for (const auto& field : declared.fields()) known.push_back(field.name);
      FailUnknownField(key, std::move(known), context);
    }
  }
  for (const auto& field : declared.fields()) {
    auto scope = context.Field(field.name);
    if (const auto it = json.find(field.name); it != json.end()) {
      field.read(*it, out, context);
    } else if (field.applyDefault) {
      field.applyDefault(out);
    } else if (field.required) {
      context.Fail("missing");
    }
  }
}

}  // namespace data_detail

template <class T>
void ReadDataValue(const nlohmann::json& json, T& out, DataReadContext& context) {
  using namespace data_detail;
  if constexpr (std::is_same_v<T, bool>) {
    ReadBool(json, out, context);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out = static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), context));
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(ReadUnsigned(json, std::numeric_limits<T>::max(), context));
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(ReadNumber(json, context));
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(json, out, context);
  } else if constexpr (NamedEnum<T>) {
    ReadEnum(json, out, context);
  } else if constexpr (std::is_same_v<T, Color>) {
    float channels[4] = {0, 0, 0, 1};
    ReadNumbers(json, channels, 3, context);
    out = Color(channels[0], channels[1], channels[2], channels[3]);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
    T value{};
    ReadNumbers(json, std::span<float>(&value[0], T::length()), T::length(), context);
    out = value;
  } else if constexpr (std::is_same_v<T, Template>) {
    ReadTemplate(json, out, context);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>>) {
    ReadSprite(json, out, context);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Material>>) {
    ReadMaterial(json, out, context);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture2D>>) {
    ReadTexture(json, out, context);
  } else if constexpr (IsAssetRef<T>::value) {
    out.SetId(ReadName(json, context).value_or(""));
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
    } else {
      ReadDataValue(json, out.emplace(), context);
    }
  } else if constexpr (IsVector<T>::value) {
    ExpectKind(json.is_array(), "a list", json, context);
    out.clear();
    for (std::size_t i = 0; i < json.size(); ++i) {
      auto scope = context.Index(i);
      typename T::value_type item{};
      ReadDataValue(json[i], item, context);
      out.push_back(std::move(item));
    }
  } else if constexpr (IsStringMap<T>::value) {
    ExpectKind(json.is_object(), "an object", json, context);
    out.clear();
    for (const auto& [key, value] : json.items()) {
      auto scope = context.Field(key);
      ReadDataValue(value, out[key], context);
    }
  } else if constexpr (DataObject<T>) {
    ReadObject(json, out, context);
  } else {
    static_assert(kUnsupported<T>, "this type cannot be read from data; declare its fields with DeclareFields");
  }
}

template <class T>
void CollectDataReferences(T& value, DataReadContext& context) {
  using namespace data_detail;
  if constexpr (IsAssetRef<T>::value) {
    using Target = typename IsAssetRef<T>::Target;
    if (!value.empty()) context.AddReference(value, typeid(Target), DataTypeName(typeid(Target)));
  } else if constexpr (IsOptional<T>::value) {
    if (value) CollectDataReferences(*value, context);
  } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto scope = context.Index(i);
      CollectDataReferences(value[i], context);
    }
  } else if constexpr (IsStringMap<T>::value) {
    for (auto& [key, item] : value) {
      auto scope = context.Field(key);
      CollectDataReferences(item, context);
    }
  } else if constexpr (DataObject<T>) {
    for (const auto& field : DataFields<T>::Of().fields()) {
      auto scope = context.Field(field.name);
      field.collect(value, context);
    }
  }
}

}  // namespace engine
