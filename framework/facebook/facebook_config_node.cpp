/*
 * Settings from two platform maps are merged in two passes: the first compares and collects, the
 * second assigns. No field is written before every key has agreed, so a failed import leaves the
 * node as it was.
 */
#include "framework/facebook/facebook_config_node.h"

#include <array>
#include <utility>

#include "framework/logging/log.h"

namespace Tessarin::Facebook {

namespace {

std::optional<std::string> ValueOf(const std::map<std::string, std::string>& source, const std::string& key) {
  const auto found = source.find(key);
  // An empty value counts as absent: "" on one side and "123" on the other is no mismatch, and
  // "123" is imported.
  if (found == source.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

}  // namespace

bool FacebookConfigNode::ImportConfigurationFromKolvi(const std::map<std::string, std::string>& androidParameters,
                                                      const std::map<std::string, std::string>& iosPlist) {
  const std::array<std::pair<const char*, std::optional<std::string> FacebookConfigNode::*>, 2> keys = {{
      {"Facebook_appId", &FacebookConfigNode::appId},
      {"Facebook_displayName", &FacebookConfigNode::displayName},
  }};
  // Parallel to keys by index, so both array sizes must grow together.
  std::array<std::optional<std::string>, 2> imported;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto android = ValueOf(androidParameters, keys[i].first);
    const auto ios = ValueOf(iosPlist, keys[i].first);
    if (android && ios && *android != *ios) {
      Log::ErrorFormat(ImportMismatchError, "FacebookConfigNode", keys[i].first, *android, *ios);
      return false;
    }
    imported[i] = android ? android : ios;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A key absent from both maps keeps the field's present value.
    if (imported[i]) this->*keys[i].second = imported[i];
  }
  return true;
}

}  // namespace Tessarin::Facebook
