/*
 * Converts side files between JSON text and AssetMetadata, and maps Content-Types to file
 * extensions. FromJson checks the parsed tree step by step before deserializing it, then checks
 * the extension on the result; each refusal goes through Refuse, which passes on the reason.
 * Callers therefore get either complete metadata or nothing.
 */
#include "framework/assets/asset_metadata.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "framework/json/json.h"
#include "framework/json/json_property.h"

namespace Tessarin::Assets {

namespace Json = Serialization::Json;

namespace {

// Every extension in this table must also be in KnownExtensions, or FromJson would refuse the side
// file written for such a download.
struct ContentTypeExtension {
  std::string_view contentType;
  std::string_view extension;
};

constexpr ContentTypeExtension kContentTypes[] = {
    {"video/mp4", ".mp4"}, {"text/html", ".html"}, {"image/png", ".png"},
    {"image/gif", ".gif"}, {"image/jpg", ".jpg"},  {"image/jpeg", ".jpg"},
};

bool IsOfKind(const PropertyTree::Property& property, Json::JsonObjectType kind) {
  return Json::ObjectTypeOf(property) == kind;
}

// The whole text must be plain digits that fit 32 bits: 4294967295 passes, while "-1", "1.5" and
// 4294967296 give nothing.
std::optional<std::uint32_t> ParseVersion(const PropertyTree::Property& property) {
  if (!IsOfKind(property, Json::JsonObjectType::Number)) return std::nullopt;
  const std::string& text = property.Value();
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check catches trailing characters: for "1.5" parsing stops at the dot with value 1 and
  // no error.
  if (error != std::errc() || end != text.data() + text.size() || value > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// `problem` may be null when the caller does not want the reason.
std::optional<AssetMetadata> Refuse(std::string* problem, std::string reason) {
  if (problem) *problem = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string AssetMetadata::ToJson() const { return Json::SerializeToString(*this); }

std::optional<AssetMetadata> AssetMetadata::FromJson(std::string_view text, std::string* problem) {
  PropertyTree tree;
  try {
    tree = Json::GetPropertyTreeFromJson(text);
  } catch (const std::exception& error) {
    return Refuse(problem, error.what());
  }
  if (tree.HasSequentialLayout()) return Refuse(problem, "it is not a JSON object");
  // Either key will do, matching the field's name and alias in JsonFields.
  const PropertyTree::Property* version = tree.GetProperty("fileVersion");
  if (!version) version = tree.GetProperty("version");
  if (!version || !ParseVersion(*version)) return Refuse(problem, "it has no valid version");
  for (const char* key : {"mimeType", "fileExtension"}) {
    const PropertyTree::Property* value = tree.GetProperty(key);
    // A nested object or array under the key is refused, as is a number or boolean; a missing key
    // or null passes.
    if (tree.ContainsPropertyTreeKey(key) || (value && !IsOfKind(*value, Json::JsonObjectType::String) &&
                                              !IsOfKind(*value, Json::JsonObjectType::Null))) {
      return Refuse(problem, std::string("its ") + key + " is not a text");
    }
  }
  AssetMetadata metadata = Json::DeserializeFromPropertyTree<AssetMetadata>(tree);
  // An empty extension passes, since such a data file lies at the bare base path.
  if (!IsKnownExtension(metadata.fileExtension)) {
    return Refuse(problem, "its file extension '" + metadata.fileExtension + "' is not a known one");
  }
  return metadata;
}

std::string AssetMetadata::ExtensionForContentType(std::string_view contentType) {
  for (const auto& entry : kContentTypes) {
    if (entry.contentType == contentType) return std::string(entry.extension);
  }
  return {};
}

bool AssetMetadata::IsKnownExtension(std::string_view extension) {
  return extension.empty() || std::find(KnownExtensions.begin(), KnownExtensions.end(), extension) != KnownExtensions.end();
}

}  // namespace Tessarin::Assets
