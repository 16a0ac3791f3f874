/*
 * Maps objects to property trees and back through a list of fields built once per type from its
 * JsonFields. WriteObject, FillObject and PatchObject walk that list and call the stored
 * functions, which lead to WriteValue and ReadValue; these choose a branch by type at compile time
 * and recurse through containers, pointers and nested objects. Types derived from
 * ICustomJsonSerialization bypass the list and map themselves. A failed conversion is logged and
 * returned as false, and the caller then restores a default or drops the element. WriteErased and
 * ReadErased offer the same mapping behind void pointers.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/property_tree.h"
#include "framework/json/enum_names.h"
#include "framework/json/json_property.h"
#include "framework/json/json_type_hooks.h"
#include "framework/logging/log.h"
#include "framework/utility/type_name.h"
#include "framework/utility/type_registry.h"

// The object mapper between plain objects and property trees. A type takes part through its
// field list, a static template naming each field with its JSON options:
//
//   template <class L>
//   static void JsonFields(L& f) {
//     f.template Base<ConfigNode>();                     // base-class fields first
//     f.Field("appId", &QueueElement::appId).Alias("app_id");
//     f.Field("cache", &QueueElement::cache).Exclude();
//   }
//
// Field values may be booleans, characters, every integer and floating type, strings, enums
// (by name through JsonEnumNames, else by number), optionals, vectors, maps keyed by text,
// numbers or enums, shared and unique pointers, free-form PropertyTrees, system-clock time
// points, durations and other mapped types.

namespace Tessarin::Serialization::Json {

// The values are separate bits so that options can be combined: Exclude with AsString is 3. A new
// flag has to take the next free power of two.
enum class FieldFlags : unsigned {
  None = 0,
  Exclude = 1,             // never written nor read
  AsString = 2,            // numbers and booleans are written as text
  Directly = 4,            // a text field that holds JSON: its JSON is written in place
  EncodeInstanceType = 8,  // a polymorphic pointer: its run-time type is written beside its value
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
  return static_cast<FieldFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True when the two sets share a bit, so asking for None gives false.
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// The two keys of a value written with EncodeInstanceType: the first holds the registered type
// name, the second the object's own tree. ReadValue looks for the same keys, so changing them
// makes stored documents unreadable.
inline constexpr std::string_view kInstanceTypeKey = "core_InstanceType";
inline constexpr std::string_view kInstanceValueKey = "core_InstanceValue";

// A type that writes itself to, and reads itself from, a property tree.
class ICustomJsonSerialization {
 public:
  virtual ~ICustomJsonSerialization() = default;
  virtual void SerializeToPropertyTree(PropertyTree& tree) const = 0;
  // FillObject passes the tree at hand; PatchObject passes the whole merged tree, or an empty one
  // when there is no source. An implementation has to cope with absent keys, and for a patch it
  // must itself reset what the tree lacks.
  virtual void DeserializeFromPropertyTree(const PropertyTree& tree) = 0;
};

// What a tree holds at one key of one level: a value, a sub-tree or nothing.
struct JsonValue {
  // Neither pointer owns what it points to, so a JsonValue is good only while the tree behind it
  // lives.
  const PropertyTree::Property* property = nullptr;
  const PropertyTree* tree = nullptr;

  bool missing() const { return !property && !tree; }
  bool isNull() const { return property && ObjectTypeOf(*property) == JsonObjectType::Null; }
  std::string Text() const;
  static JsonValue At(const PropertyTree& level, std::string_view key);
};

// What travels down the recursion with a value: the field's name for log messages and the flags
// that steer the conversion. The name is a view into the field entry and must not outlive it.
struct FieldContext {
  std::string_view name;
  FieldFlags flags = FieldFlags::None;
};

namespace detail {

// ---- helpers (object_mapper.cpp) ----
void PutText(PropertyTree& parent, std::string key, std::string text, JsonObjectType type);
void PutNull(PropertyTree& parent, std::string key);
void LogMismatch(const FieldContext& context, const JsonValue& value);
void LogUnparsedObject(const JsonValue& value, const std::string& typeName, const FieldContext& context);
void LogError(const std::string& message);
void WriteNonFinite(PropertyTree& parent, std::string key, double value, const FieldContext& context);
std::optional<bool> ParseBoolean(std::string_view text);
std::optional<long long> ParseSigned(std::string_view text);
std::optional<unsigned long long> ParseUnsigned(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::string FormatDateTime(std::chrono::sys_seconds time);
// A date and time of years 0000 to 9999, kept as whole seconds and the fraction below them, so no
// year of that range overflows (nanoseconds since 1970 reach only the year 2262).
struct ParsedDateTime {
  std::chrono::sys_seconds seconds;
  std::chrono::nanoseconds fraction;
};
std::optional<ParsedDateTime> ParseDateTime(std::string_view text);
// Time spans count 100-nanosecond ticks: "[-][d.]hh:mm:ss[.fffffff]"; one beyond the 64-bit
// count of ticks does not parse.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
std::string FormatTimeSpan(std::int64_t ticks);
std::optional<std::int64_t> ParseTimeSpan(std::string_view text);
// Whether `value` lies within what the duration type D can hold (compared exactly: a long double
// holds every 64-bit count).
template <class D, class R, class P>
bool FitsIn(std::chrono::duration<R, P> value) {
  using Exact = std::chrono::duration<long double>;
  // Both sides are compared as seconds in long double, because converting to D first could
  // overflow. The end of year 9999 is about 2.5e11 seconds, or 2.5e20 ns, while 64 bits hold about
  // 9.2e18, so a nanosecond time point refuses it.
  const Exact v = value;
  return v <= Exact(D::max()) && v >= Exact(D::min());
}
void WriteDirectJson(PropertyTree& parent, std::string key, const std::string& json, const FieldContext& context);
std::string ReadDirectJson(const JsonValue& value);
// Elements of a list in order: an array's by index, an object's values then sub-trees.
std::vector<JsonValue> Elements(const PropertyTree& tree);
std::vector<std::pair<std::string, JsonValue>> Entries(const PropertyTree& tree);
std::string JsonTextOf(const PropertyTree& tree);

// Prefers the name under which the type is registered and falls back on the compiler's name, so a
// log message works for unregistered types too.
template <class T>
std::string TypeNameOf() {
  if (auto registry = MapperRegistry()) {
    if (const TypeInfo* info = registry->template Find<T>()) return info->fullName();
  }
  return DemangledName(typeid(T));
}

// These traits match the standard templates themselves. A class derived from std::vector, say, is
// not an IsVector and goes on to the later branches of WriteValue and ReadValue, where it needs a
// mapping of its own.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// Limited to the system clock, whose epoch gives the calendar date. Time points of another clock,
// such as steady_clock, end at the static_assert.
template <class T>
struct IsTimePoint : std::false_type {};
template <class D>
struct IsTimePoint<std::chrono::time_point<std::chrono::system_clock, D>> : std::true_type {};

template <class T>
struct IsDuration : std::false_type {};
template <class R, class P>
struct IsDuration<std::chrono::duration<R, P>> : std::true_type {};

// Values that read a JSON null as "none" rather than as their default.
template <class V>
constexpr bool kNullable = IsOptional<V>::value || IsSharedPtr<V>::value || IsUniquePtr<V>::value;

// Both hooks are optional and found by their signature. This one is called on a const object, so a
// non-const OnWillSerialize does not satisfy the concept and is silently not called.
template <class T>
concept HasWillSerialize = requires(const T& object) { object.OnWillSerialize(); };
// The source pointer is null when PatchObject resets an object that has no tree, so an
// implementation must test it before use.
template <class T>
concept HasOnDeserialization = requires(T& object, const PropertyTree* source) { object.OnDeserialization(source); };

// One default-constructed T, made on first use and shared from then on, from which single fields
// are copied when they are reset. T's default constructor thus decides what "default" means,
// including member initializers.
template <class T>
const T& Defaults() {
  static const T defaults{};
  return defaults;
}

}  // namespace detail

template <class T>
struct FieldEntry {
  std::string name;
  std::string alias;
  FieldFlags flags = FieldFlags::None;
  // Both functions receive the entry itself as an argument. Alias and flags are set after Field()
  // has created the functions, so a captured copy would miss them.
  std::function<void(const T&, PropertyTree&, const FieldEntry&)> write;
  // Reads the field from `value`; with `patch`, a missing value resets the field to its default.
  std::function<void(T&, const JsonValue&, const FieldEntry&, bool patch)> read;

  // Writing uses the alias when there is one; Find accepts either, so documents that still use the
  // plain name can be read.
  const std::string& key() const { return alias.empty() ? name : alias; }
  // Carries the field name rather than the alias, so log messages name the C++ side.
  FieldContext context() const { return {name, flags}; }
  // The field's value in `level`: under its alias, else under its name.
  JsonValue Find(const PropertyTree& level) const;
};

// The fields of T in the order they are written, base-class fields first.
template <class T>
class FieldList {
 public:
  // Lets options be chained after Field(). It keeps the list and an index, not a reference to the
  // entry, because adding another field can move the vector's storage.
  class Options {
   public:
    Options(FieldList& list, std::size_t index) : list_(list), index_(index) {}
    // The JSON key used instead of the field name.
    Options& Alias(std::string alias) {
      entry().alias = std::move(alias);
      return *this;
    }
    Options& Exclude() { return Set(FieldFlags::Exclude); }
    Options& AsString() { return Set(FieldFlags::AsString); }
    Options& Directly() { return Set(FieldFlags::Directly); }
    Options& EncodeInstanceType() { return Set(FieldFlags::EncodeInstanceType); }

   private:
    FieldEntry<T>& entry() { return list_.entries_[index_]; }
    // Adds to the flags already set, so the order of chained options does not matter.
    Options& Set(FieldFlags flag) {
      entry().flags = entry().flags | flag;
      return *this;
    }
    FieldList& list_;
    std::size_t index_;
  };

  template <class B>
  void Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() names a base class of the mapped type");
    // The base class fills this same list, so its fields become entries of T. That is why
    // JsonFields has to be a template over the list type, and why calling Base first puts the base
    // fields first.
    B::JsonFields(*this);
  }

  template <class M, class C>
  Options Field(std::string name, M C::*member);

  const std::vector<FieldEntry<T>>& entries() const { return entries_; }

 private:
  std::vector<FieldEntry<T>> entries_;
};

template <class T>
const FieldList<T>& FieldsOf() {
  // The list is built on the first call; the language makes that initialization happen once even
  // with several threads. JsonFields must not ask for FieldsOf of its own type, as the static
  // would still be under construction.
  static const FieldList<T> fields = [] {
    FieldList<T> list;
    T::JsonFields(list);
    return list;
  }();
  return fields;
}

template <class V>
void WriteValue(const V& value, PropertyTree& parent, std::string key, const FieldContext& context);
// Returns false after logging when the source does not convert. Containers, optionals and pointers
// are built aside and assigned on success, so a failure leaves the old one in place; a nested
// mapped object is filled where it stands.
template <class V>
bool ReadValue(V& value, const JsonValue& source, const FieldContext& context);

// ---- the three entry points ----

// Writes the fields of `object` into `out` (an object tree).
template <class T>
void WriteObject(const T& object, PropertyTree& out) {
  // A custom type gets neither the hooks nor the flag handling below; it writes straight into
  // `out`.
  if constexpr (std::is_base_of_v<ICustomJsonSerialization, T>) {
    object.SerializeToPropertyTree(out);
  } else {
    // The hook runs before the first field is read, so what it prepares is included in the output.
    if constexpr (detail::HasWillSerialize<T>) object.OnWillSerialize();
    for (const auto& field : FieldsOf<T>().entries()) {
      if (!HasFlag(field.flags, FieldFlags::Exclude)) field.write(object, out, field);
    }
  }
}

// Fills a fresh object: every field whose key the tree holds is read; the others keep their
// initial values. A value that does not convert is logged and the field keeps its value.
template <class T>
void FillObject(T& object, const PropertyTree& tree) {
  if constexpr (std::is_base_of_v<ICustomJsonSerialization, T>) {
    object.DeserializeFromPropertyTree(tree);
  } else {
    for (const auto& field : FieldsOf<T>().entries()) {
      if (HasFlag(field.flags, FieldFlags::Exclude)) continue;
      const JsonValue value = field.Find(tree);
      if (!value.missing()) field.read(object, value, field, false);
    }
    // Runs after the last field, so the hook sees the filled object and can derive further state
    // from it.
    if constexpr (detail::HasOnDeserialization<T>) object.OnDeserialization(&tree);
  }
}

// Patches a live object: every field that `touched` names (all fields when `touched` is null)
// is read again from `source`, the merged tree the object stands for; a field that `source`
// lacks or holds as null returns to its initial value. A missing `source` resets them all.
template <class T>
void PatchObject(T& object, const PropertyTree* source, const PropertyTree* touched) {
  if constexpr (std::is_base_of_v<ICustomJsonSerialization, T>) {
    object.DeserializeFromPropertyTree(source ? *source : PropertyTree());
  } else {
    for (const auto& field : FieldsOf<T>().entries()) {
      if (HasFlag(field.flags, FieldFlags::Exclude)) continue;
      // `touched` decides which fields are read again, `source` what they get. If the patch names
      // "a" alone, the field "b" keeps its live value even where `source` holds another one.
      if (touched && field.Find(*touched).missing()) continue;
      field.read(object, source ? field.Find(*source) : JsonValue{}, field, true);
    }
    if constexpr (detail::HasOnDeserialization<T>) object.OnDeserialization(source);
  }
}

// ---- implementation ----

template <class T>
JsonValue FieldEntry<T>::Find(const PropertyTree& level) const {
  // If a tree holds both keys, the alias wins. A null under the alias counts as present and also
  // hides the plain name.
  if (!alias.empty()) {
    const JsonValue byAlias = JsonValue::At(level, alias);
    if (!byAlias.missing()) return byAlias;
  }
  return JsonValue::At(level, name);
}

template <class T>
template <class M, class C>
typename FieldList<T>::Options FieldList<T>::Field(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "Field() names a member of the mapped type or of a base");
  // Turns a pointer to a base-class member into one of T, so that inherited fields are stored and
  // used like T's own.
  M T::*field = member;
  FieldEntry<T> entry;
  entry.name = std::move(name);
  entry.write = [field](const T& object, PropertyTree& out, const FieldEntry<T>& self) {
    WriteValue(object.*field, out, self.key(), self.context());
  };
  entry.read = [field](T& object, const JsonValue& value, const FieldEntry<T>& self, bool patch) {
    // Copies the field from the shared default object where that is possible. A field that cannot
    // be copied, such as a unique_ptr, becomes an empty M instead, and one that allows neither
    // stays as it is.
    auto reset = [&] {
      if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<M>) {
        object.*field = detail::Defaults<T>().*field;
      } else if constexpr (std::is_default_constructible_v<M> && std::is_move_assignable_v<M>) {
        object.*field = M{};
      }
    };
    // A missing value resets the field only in a patch, whereas a null resets it in both modes:
    // null for an int that starts at 5 gives 5, not 0. Optionals and pointers pass this test on
    // null, and ReadValue empties them.
    if (value.missing() || (value.isNull() && !detail::kNullable<M>)) {
      if (patch || value.isNull()) reset();
      return;
    }
    // A nested object is filled in place and keeps fields its tree lacks. Starting from the
    // default stops values that have gone from the merged tree from surviving the patch.
    if (patch) reset();
    // A failed read can follow a change to the field, so the default is put back.
    if (!ReadValue(object.*field, value, self.context())) reset();
  };
  entries_.push_back(std::move(entry));
  return Options(*this, entries_.size() - 1);
}

// The first branch that fits V is compiled, so their order counts: bool and char are integral
// types and have to come before the general integer branch. A type that fits none stops the build
// at the static_assert.
template <class V>
void WriteValue(const V& value, PropertyTree& parent, std::string key, const FieldContext& context) {
  const JsonObjectType asText = HasFlag(context.flags, FieldFlags::AsString) ? JsonObjectType::String
                                                                            : JsonObjectType::Number;
  if constexpr (std::is_same_v<V, bool>) {
    detail::PutText(parent, std::move(key), value ? "true" : "false",
                    asText == JsonObjectType::String ? JsonObjectType::String : JsonObjectType::Boolean);
  } else if constexpr (std::is_same_v<V, char>) {
    // A char is written as its code from 0 to 255. Going through unsigned char keeps the byte 0xE9
    // at 233 where char is signed, instead of -23, which ReadValue would refuse.
    detail::PutText(parent, std::move(key), ToText(static_cast<int>(static_cast<unsigned char>(value))), asText);
  } else if constexpr (std::is_integral_v<V>) {
    detail::PutText(parent, std::move(key), ToText(value), asText);
  } else if constexpr (std::is_floating_point_v<V>) {
    // The first test catches NaN, the one value that differs from itself.
    if (value != value || value == std::numeric_limits<V>::infinity() || value == -std::numeric_limits<V>::infinity()) {
      detail::WriteNonFinite(parent, std::move(key), static_cast<double>(value), context);
    } else {
      detail::PutText(parent, std::move(key), ToText(value), asText);
    }
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (HasFlag(context.flags, FieldFlags::Directly)) {
      detail::WriteDirectJson(parent, std::move(key), value, context);
    } else {
      detail::PutText(parent, std::move(key), value, JsonObjectType::String);
    }
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (HasEnumNames<V>) {
      // A value without a name falls through and is written as its number, which ReadValue accepts
      // as well.
      if (auto name = EnumToName(value)) {
        detail::PutText(parent, std::move(key), std::string(*name), JsonObjectType::String);
        return;
      }
    }
    detail::PutText(parent, std::move(key), ToText(static_cast<std::underlying_type_t<V>>(value)), asText);
  } else if constexpr (detail::IsOptional<V>::value) {
    if (value) {
      WriteValue(*value, parent, std::move(key), context);
    } else {
      detail::PutNull(parent, std::move(key));
    }
  } else if constexpr (detail::IsVector<V>::value) {
    // The list is put before the loop, so an empty vector still leaves an empty list rather than
    // no key.
    PropertyTree& list = parent.PutPropertyTree(key, true);
    std::size_t index = 0;
    for (const auto& element : value) {
      // The element type is named explicitly because vector<bool> yields proxy objects; this way
      // they convert to bool instead of being taken for a type of their own. The context is passed
      // on, so AsString applies to the elements too.
      WriteValue<typename V::value_type>(element, list, std::to_string(index++), context);
    }
  } else if constexpr (detail::IsMap<V>::value) {
    using K = typename V::key_type;
    PropertyTree& map = parent.PutPropertyTree(key);
    for (const auto& [entryKey, entryValue] : value) {
      std::string text;
      if constexpr (std::is_same_v<K, std::string>) {
        text = entryKey;
      } else if constexpr (std::is_arithmetic_v<K> || std::is_enum_v<K>) {
        text = ToText(entryKey);
      } else {
        static_assert(sizeof(K) == 0, "Type can't be used as a key in serialized dictionary!");
      }
      WriteValue(entryValue, map, std::move(text), context);
    }
  } else if constexpr (detail::IsSharedPtr<V>::value || detail::IsUniquePtr<V>::value) {
    using X = typename V::element_type;
    if (!value) {
      detail::PutNull(parent, std::move(key));
      return;
    }
    if (HasFlag(context.flags, FieldFlags::EncodeInstanceType)) {
      auto registry = detail::MapperRegistry();
      // The lookup goes by the object's run-time type, not by X. A type that is unknown or has no
      // JSON mapping is written as null, since its name could not be turned back into an object.
      const TypeInfo* type = registry ? registry->FindRuntimeType(*value) : nullptr;
      if (!type || !type->hasJsonMapping()) {
        detail::LogError("The run-time type " + DemangledName(typeid(*value)) + " of field " + std::string(context.name) +
                         " is not a registered JSON type; the field was written as null.");
        detail::PutNull(parent, std::move(key));
        return;
      }
      const void* whole = value.get();
      // WriteErased casts the void pointer straight to the registered type, so it needs the
      // address of the complete object. With multiple inheritance the address of the X part may
      // differ from that; the dynamic_cast finds the right one.
      if constexpr (std::is_polymorphic_v<X>) whole = dynamic_cast<const void*>(value.get());
      PropertyTree& encoded = parent.PutPropertyTree(key);
      detail::PutText(encoded, std::string(kInstanceTypeKey), type->fullName(), JsonObjectType::String);
      type->WriteJson(whole, encoded.PutPropertyTree(kInstanceValueKey));
    } else {
      // The flags stop at a pointer: what it points to is written with none of them, and ReadValue
      // does the same on the way back. An optional, by contrast, hands its flags on.
      const FieldContext inner{context.name, FieldFlags::None};
      WriteValue(*value, parent, std::move(key), inner);
    }
  } else if constexpr (std::is_base_of_v<PropertyTree, V>) {
    parent.PutPropertyTree(key, value);
  } else if constexpr (detail::IsTimePoint<V>::value) {
    // Fractions of a second are not written. Rounding down keeps times before 1970 in the right
    // second: half a second before the epoch is 23:59:59 of the day before, where truncation would
    // give midnight.
    detail::PutText(parent, std::move(key),
                    detail::FormatDateTime(std::chrono::floor<std::chrono::seconds>(value)), JsonObjectType::String);
  } else if constexpr (detail::IsDuration<V>::value) {
    // Anything finer than a tick is cut off toward zero, so 250 ns are written as 2 ticks.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(value);
    detail::PutText(parent, std::move(key), detail::FormatTimeSpan(ticks.count()), JsonObjectType::String);
  } else if constexpr (JsonMappable<V>) {
    WriteObject(value, parent.PutPropertyTree(key));
  } else {
    static_assert(sizeof(V) == 0, "this field type has no JSON form (give it a JsonFields list)");
  }
}

// Mirrors the branches of WriteValue in the same order. Scalars need a property and lists and maps
// a sub-tree; the wrong one is logged as a mismatch. Numbers are read from their text whatever
// their JSON kind, so a quoted "5" fills an int just as 5 does.
template <class V>
bool ReadValue(V& value, const JsonValue& source, const FieldContext& context) {
  auto mismatch = [&] {
    detail::LogMismatch(context, source);
    return false;
  };
  if constexpr (std::is_same_v<V, bool>) {
    if (!source.property) return mismatch();
    auto parsed = detail::ParseBoolean(source.property->Value());
    if (!parsed) return mismatch();
    value = *parsed;
    return true;
  } else if constexpr (std::is_same_v<V, char>) {
    if (!source.property) return mismatch();
    const std::string& text = source.property->Value();
    // A single character other than a digit stands for itself, so "A" gives 'A' and so does "65".
    // A lone digit is read as a code: "7" is the character with code 7, not '7'.
    if (text.size() == 1 && !(text[0] >= '0' && text[0] <= '9')) {
      value = text[0];
      return true;
    }
    auto code = detail::ParseUnsigned(text);
    if (!code || *code > 255) return mismatch();
    value = static_cast<char>(*code);
    return true;
  } else if constexpr (std::is_integral_v<V>) {
    if (!source.property) return mismatch();
    if constexpr (std::is_signed_v<V>) {
      auto parsed = detail::ParseSigned(source.property->Value());
      // The text is parsed at 64 bits and then checked against V, so 300 for an 8-bit field is a
      // mismatch instead of wrapping around to 44.
      if (!parsed || *parsed < std::numeric_limits<V>::min() || *parsed > std::numeric_limits<V>::max()) return mismatch();
      value = static_cast<V>(*parsed);
    } else {
      auto parsed = detail::ParseUnsigned(source.property->Value());
      if (!parsed || *parsed > std::numeric_limits<V>::max()) return mismatch();
      value = static_cast<V>(*parsed);
    }
    return true;
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!source.property) return mismatch();
    auto parsed = detail::ParseDouble(source.property->Value());
    if (!parsed) return mismatch();
    value = static_cast<V>(*parsed);
    return true;
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (HasFlag(context.flags, FieldFlags::Directly)) {
      // The text is produced again from the tree, so it is equivalent to the JSON that was read
      // but without its white space.
      value = detail::ReadDirectJson(source);
      return true;
    }
    if (!source.property) return mismatch();
    value = source.property->Value();
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    if (!source.property) return mismatch();
    const std::string& text = source.property->Value();
    if constexpr (HasEnumNames<V>) {
      if (auto named = EnumFromName<V>(text)) {
        value = *named;
        return true;
      }
    }
    using U = std::underlying_type_t<V>;
    // Text that is no known name is read as a number of the underlying type. The number is not
    // compared with the named values, so one without a name is kept too.
    U number{};
    const FieldContext numberContext{context.name, FieldFlags::None};
    if (!ReadValue(number, source, numberContext)) return false;
    value = static_cast<V>(number);
    return true;
  } else if constexpr (detail::IsOptional<V>::value) {
    if (source.isNull()) {
      value.reset();
      return true;
    }
    typename V::value_type inner{};
    // Starts from the present value, so an object inside the optional keeps the fields its tree
    // does not mention. The optional itself changes only if the read succeeds.
    if (value) inner = *value;
    if (!ReadValue(inner, source, context)) return false;
    value = std::move(inner);
    return true;
  } else if constexpr (detail::IsVector<V>::value) {
    if (!source.tree) return mismatch();
    using E = typename V::value_type;
    V list;
    for (const JsonValue& element : detail::Elements(*source.tree)) {
      E item{};
      // A null element keeps its place as a default value: [1, null, 3] gives 1, 0, 3 for
      // integers.
      if (element.isNull() && !detail::kNullable<E>) {
        list.push_back(std::move(item));
        continue;
      }
      // An element that does not convert is logged and left out, so those after it move up: [1,
      // "x", 3] gives 1, 3.
      if (ReadValue(item, element, context)) list.push_back(std::move(item));
    }
    value = std::move(list);
    return true;
  } else if constexpr (detail::IsMap<V>::value) {
    if (!source.tree) return mismatch();
    using K = typename V::key_type;
    using E = typename V::mapped_type;
    V map;
    for (auto& [text, element] : detail::Entries(*source.tree)) {
      K entryKey{};
      if constexpr (std::is_same_v<K, std::string>) {
        entryKey = text;
      } else if constexpr (std::is_arithmetic_v<K> || std::is_enum_v<K>) {
        // The key text is put into a small tree so that ReadValue can convert it by the same rules
        // and range checks as a field value. An entry whose key does not convert is skipped, and
        // the others are still read.
        PropertyTree holder;
        holder.PutProperty("key", text);
        const FieldContext keyContext{context.name, FieldFlags::None};
        if (!ReadValue(entryKey, JsonValue::At(holder, "key"), keyContext)) continue;
      } else {
        static_assert(sizeof(K) == 0, "Type can't be used as a key in serialized dictionary!");
      }
      E item{};
      if (element.isNull() && !detail::kNullable<E>) {
        map[std::move(entryKey)] = std::move(item);
        continue;
      }
      if (ReadValue(item, element, context)) map[std::move(entryKey)] = std::move(item);
    }
    value = std::move(map);
    return true;
  } else if constexpr (detail::IsSharedPtr<V>::value || detail::IsUniquePtr<V>::value) {
    using X = typename V::element_type;
    if (source.isNull()) {
      value.reset();
      return true;
    }
    if (HasFlag(context.flags, FieldFlags::EncodeInstanceType)) {
      if constexpr (detail::IsSharedPtr<V>::value) {
        const PropertyTree::Property* typeName = source.tree ? source.tree->GetProperty(kInstanceTypeKey) : nullptr;
        if (!typeName) return mismatch();
        auto registry = detail::MapperRegistry();
        const TypeInfo* type = registry ? registry->Find(typeName->Value()) : nullptr;
        // Each step yields null if the one before it failed, so an unknown type, one without a
        // mapping and one that is not an X all end in the single check below.
        auto instance = type && type->hasJsonMapping() ? registry->CreateInstance(*type) : nullptr;
        auto cast = instance ? registry->template Cast<X>(instance, *type) : nullptr;
        if (!cast) {
          detail::LogError("The instance type '" + typeName->Value() + "' of field " + std::string(context.name) +
                           " is not a known " + detail::TypeNameOf<X>() + ".");
          return false;
        }
        const PropertyTree* inner = source.tree->propertyTrees().Find(kInstanceValueKey);
        // The tree is read through `instance`, the object as created, and not through `cast`,
        // whose address may be that of a base part. Without a value tree the new object keeps its
        // initial values.
        type->ReadJson(inner ? *inner : PropertyTree(), instance.get());
        value = std::move(cast);
        return true;
      } else {
        detail::LogError("Field " + std::string(context.name) + " encodes its instance type, which takes a shared_ptr.");
        return false;
      }
    } else if constexpr (!std::is_abstract_v<X> && std::is_default_constructible_v<X>) {
      // A new object is filled and swapped in afterwards, so other owners of the old shared object
      // do not see it change.
      V created;
      if constexpr (detail::IsSharedPtr<V>::value) {
        created = std::make_shared<X>();
      } else {
        created = std::make_unique<X>();
      }
      const FieldContext inner{context.name, FieldFlags::None};
      if (!ReadValue(*created, source, inner)) return false;
      value = std::move(created);
      return true;
    } else {
      detail::LogError("Field " + std::string(context.name) + " holds the abstract type " + detail::TypeNameOf<X>() +
                       " and needs its instance type encoded.");
      return false;
    }
  } else if constexpr (std::is_base_of_v<PropertyTree, V>) {
    if (!source.tree) return mismatch();
    value = *source.tree;
    return true;
  } else if constexpr (detail::IsTimePoint<V>::value) {
    if (!source.property) return mismatch();
    using D = typename V::duration;
    auto parsed = detail::ParseDateTime(source.property->Value());
    // Checked before the conversion below, which would overflow for a date outside D's range.
    // Going through long double keeps the check itself from overflowing.
    if (!parsed || !detail::FitsIn<D>(std::chrono::duration<long double>(parsed->seconds.time_since_epoch()) + parsed->fraction)) return mismatch();
    // The two parts are converted separately and then added: with milliseconds, ".25" adds 250 to
    // the whole seconds; with seconds, it adds nothing.
    value = V(std::chrono::duration_cast<D>(parsed->seconds.time_since_epoch()) +
              std::chrono::duration_cast<D>(parsed->fraction));
    return true;
  } else if constexpr (detail::IsDuration<V>::value) {
    if (!source.property) return mismatch();
    auto ticks = detail::ParseTimeSpan(source.property->Value());
    if (!ticks || !detail::FitsIn<V>(detail::Ticks(*ticks))) return mismatch();
    value = std::chrono::duration_cast<V>(detail::Ticks(*ticks));
    return true;
  } else if constexpr (JsonMappable<V>) {
    if (!source.tree) {
      detail::LogUnparsedObject(source, detail::TypeNameOf<V>(), context);
      return false;
    }
    // Fields that do not convert are handled inside FillObject, so the object as a whole still
    // counts as read.
    FillObject(value, *source.tree);
    return true;
  } else {
    static_assert(sizeof(V) == 0, "this field type has no JSON form (give it a JsonFields list)");
  }
}

namespace detail {

// `object` must be the address of a complete T, since the static_cast from void cannot adjust or
// check it. The same holds for ReadErased.
template <class T>
void WriteErased(const void* object, PropertyTree& out) {
  WriteObject(*static_cast<const T*>(object), out);
}

template <class T>
void ReadErased(const PropertyTree& in, void* object) {
  FillObject(*static_cast<T*>(object), in);
}

}  // namespace detail

}  // namespace Tessarin::Serialization::Json
