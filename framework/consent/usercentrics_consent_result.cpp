#include "framework/consent/usercentrics_consent_result.h"

#include "framework/json/json.h"

namespace Tessarin::Consent {

namespace {

using Serialization::Json::InvalidJsonFormatException;
using Serialization::Json::JsonObjectType;

// A null property, meaning the key is absent, matches no type, so callers need no separate check
// for presence.
bool HasType(const PropertyTree::Property* property, JsonObjectType type) {
  return property && Serialization::Json::ObjectTypeOf(*property) == type;
}

void RequireEntries(const PropertyTree& answer) {
  if (answer.HasSequentialLayout()) throw InvalidJsonFormatException("The consent answer is not a JSON object.");
  if (answer.ContainsPropertyKey("consents") && !HasType(answer.GetProperty("consents"), JsonObjectType::Null)) {
    throw InvalidJsonFormatException("The consent answer's \"consents\" is not a list.");
  }
  const PropertyTree* consents = answer.GetPropertyTree("consents");
  if (!consents) return;
  if (!consents->HasSequentialLayout() || !consents->properties().empty()) {
    throw InvalidJsonFormatException("The consent answer's \"consents\" is not a list of entries.");
  }
  for (const auto& [index, entry] : consents->propertyTrees()) {
    const PropertyTree::Property* templateId = entry->GetProperty("templateId");
    if (!HasType(templateId, JsonObjectType::String) || templateId->Value().empty()) {
      throw InvalidJsonFormatException("Consent entry " + std::string(index) + " has no template id.");
    }
    if (!HasType(entry->GetProperty("status"), JsonObjectType::Boolean)) {
      throw InvalidJsonFormatException("Consent entry " + std::string(index) + " has no boolean status.");
    }
  }
}

}  // namespace

UsercentricsConsentResult UsercentricsConsentResult::Parse(std::string_view json) {
  const PropertyTree answer = Serialization::Json::GetPropertyTreeFromJson(json);
  RequireEntries(answer);
  return Serialization::Json::DeserializeFromPropertyTree<UsercentricsConsentResult>(answer);
}

}  // namespace Tessarin::Consent
