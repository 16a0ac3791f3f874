#include "framework/facebook/facebook_results.h"

#include <span>

#include "engine/rendering/texture2d.h"
#include "framework/json/json.h"

namespace Tessarin::Facebook {

namespace {

// The raw answer as a tree; empty when it is not JSON.
PropertyTree ParseRaw(const std::string& raw) {
  if (raw.empty()) return {};
  try {
    return Serialization::Json::GetPropertyTreeFromJson(raw);
  } catch (const std::exception&) {
    return {};
  }
}

std::string TextOf(const PropertyTree& tree, const std::string& key) {
  // Plain values come back as their text and sub-trees as JSON; an unknown key gives an empty
  // string.
  if (const auto* property = tree.GetProperty(key)) return property->Value();
  if (const auto* subTree = tree.GetPropertyTree(key)) return Serialization::Json::GetJsonFromPropertyTree(*subTree);
  return {};
}

}  // namespace

Result::Result(const platform::vendors::FacebookResult& sdkResult)
    : error_(sdkResult.error), cancelled_(sdkResult.cancelled), rawResult_(sdkResult.rawResult) {
  const PropertyTree raw = ParseRaw(rawResult_);
  if (raw.HasSequentialLayout()) return;
  for (const auto& entry : raw.properties()) resultDictionary_[std::string(entry.key)] = entry.value->Value();
  for (const auto& entry : raw.propertyTrees()) {
    resultDictionary_[std::string(entry.key)] = Serialization::Json::GetJsonFromPropertyTree(*entry.value);
  }
}

std::string Result::ToString() const {
  std::string raw = rawResult_;
  for (const std::string& token : TokenStrings()) {
    // An empty token would match at every position and the loop below would insert masks without
    // end.
    if (token.empty()) continue;
    // The search resumes behind the three inserted characters, so the mask itself is not scanned
    // again.
    for (auto at = raw.find(token); at != std::string::npos; at = raw.find(token, at + 3)) raw.replace(at, token.size(), "***");
  }
  return std::string(TypeName()) + " Error: " + (error_.empty() ? "null" : error_) +
         " Cancelled: " + (cancelled_ ? "true" : "false") + " RawResult: " + raw;
}

LoginResult::LoginResult(const platform::vendors::FacebookLoginResult& sdkResult)
    : Result(sdkResult),
      isLoggedIn_(sdkResult.accessToken.has_value() && sdkResult.succeeded()),
      authenticationToken_(sdkResult.authenticationToken) {
  // Token details are copied even if the login did not succeed, so callers must test IsLoggedIn.
  // Without a token the texts and permissions stay empty and the expiration time is the clock's
  // epoch.
  if (sdkResult.accessToken) {
    userId_ = sdkResult.accessToken->userId;
    accessToken_ = sdkResult.accessToken->tokenString;
    expirationTime_ = sdkResult.accessToken->expirationTime;
    permissions_ = sdkResult.accessToken->permissions;
  }
}

GraphApiResult::GraphApiResult(const platform::vendors::FacebookGraphResult& sdkResult) : Result(sdkResult) {
  const PropertyTree raw = ParseRaw(sdkResult.rawResult);
  const PropertyTree* list = raw.HasSequentialLayout() ? &raw : raw.GetPropertyTree("data");
  if (list && list->HasSequentialLayout()) {
    // Elements keep their index order whether they are values or sub-trees.
    for (std::size_t index = 0; list->ContainsKey(std::to_string(index)); ++index) {
      resultList_.push_back(TextOf(*list, std::to_string(index)));
    }
  }
  if (!sdkResult.image.empty()) {
    try {
      texture_ = engine::Texture2D::Decode(std::span<const std::uint8_t>(sdkResult.image.data(), sdkResult.image.size()),
                                           "graph api image");
    } catch (const std::exception&) {
      texture_ = nullptr;
    }
  }
}

}  // namespace Tessarin::Facebook
