#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/smart_property.h"
#include "framework/json/json_object_type.h"

namespace Tessarin::Serialization::Json {

// A text value of a JSON document with its JSON kind. Only String values are written between
// quotes; the others are written as their text (a number keeps its exact lexeme).
class JsonProperty final : public SmartProperty<std::string> {
 public:
  JsonProperty(std::string value, JsonObjectType type) : SmartProperty(std::move(value)), objectType_(type) {}
  // A copy of `value`, made in place.
  JsonProperty(std::in_place_t, std::string_view value, JsonObjectType type)
      : SmartProperty(std::in_place, value), objectType_(type) {}

  JsonObjectType ObjectType() const { return objectType_; }
  void SetObjectType(JsonObjectType type) { objectType_ = type; }
  bool EnquoteValue() const { return objectType_ == JsonObjectType::String; }

  std::shared_ptr<SmartProperty<std::string>> Clone() const override {
    return std::make_shared<JsonProperty>(Value(), objectType_);
  }

 private:
  JsonObjectType objectType_;
};

// The kind of any tree value: a plain text holder counts as a String.
inline JsonObjectType ObjectTypeOf(const SmartProperty<std::string>& property) {
  const auto* json = dynamic_cast<const JsonProperty*>(&property);
  return json ? json->ObjectType() : JsonObjectType::String;
}

}  // namespace Tessarin::Serialization::Json
