#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/config_node.h"

namespace Tessarin::Assets {

// A server that configured resources are downloaded from.
struct AssetsServerConfig {
  // The server's base address.
  std::string url;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("url", &AssetsServerConfig::url);
  }
};

// One form of a configured resource (for example per quality or per language).
struct AssetsResourceVariant {
  // Empty for the default variant.
  std::string identifier;
  // The name of an asset bundle that may already be loaded in memory (bundles only).
  std::string resourceName;
  // The lowest version of the cached or shipped file that may be used.
  std::uint32_t requiredVersion = 1;
  // The file's path on the server, relative to the server's URL.
  std::string serverRelativePath;
  // The server to use instead of the node's, when its URL is not empty.
  std::optional<AssetsServerConfig> customServerConfig;
  // The copy shipped with the app, relative to the streaming-assets folder; empty for none.
  std::string streamingAssetsPath;
  std::uint32_t versionInStreamingAssets = 1;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("identifier", &AssetsResourceVariant::identifier);
    f.Field("resourceName", &AssetsResourceVariant::resourceName);
    f.Field("requiredVersion", &AssetsResourceVariant::requiredVersion);
    f.Field("serverRelativePath", &AssetsResourceVariant::serverRelativePath);
    f.Field("customServerConfig", &AssetsResourceVariant::customServerConfig);
    f.Field("streamingAssetsPath", &AssetsResourceVariant::streamingAssetsPath);
    f.Field("versionInStreamingAssets", &AssetsResourceVariant::versionInStreamingAssets);
  }
};

// A configured resource: its default variant, or its list of variants when that is not empty.
struct AssetsResource {
  std::string identifier;
  AssetsResourceVariant defaultVariant;
  std::vector<AssetsResourceVariant> variants;

  bool HasVariants() const { return !variants.empty(); }

  template <class L>
  static void JsonFields(L& f) {
    f.Field("identifier", &AssetsResource::identifier);
    f.Field("defaultVariant", &AssetsResource::defaultVariant);
    f.Field("variants", &AssetsResource::variants);
  }
};

// The asset service's configuration ("CoreAssets").
class AssetsConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "CoreAssets";

  // The download time-out in milliseconds: the longest a download may stay silent.
  std::int32_t timeout = 60000;
  // Days after the last access after which a temporary file is deleted at start.
  std::int32_t temporaryResourcesRetention = 7;
  // The default server of configured resources.
  std::optional<AssetsServerConfig> serverConfig;
  std::vector<AssetsResource> resources;

  std::string Key() const override { return NodeKey; }

  // Retentions are clamped to this range, so that a far date never overflows the clock.
  static constexpr std::int32_t MaxRetentionDays = 36500;

  // The retention as a time span, taken from the field on first use and kept; a value below 0
  // or above MaxRetentionDays is clamped into that range with a warning.
  std::chrono::hours TemporaryResourcesRetentionSpan() const;

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("timeout", &AssetsConfigNode::timeout);
    f.Field("temporaryResourcesRetention", &AssetsConfigNode::temporaryResourcesRetention);
    f.Field("serverConfig", &AssetsConfigNode::serverConfig);
    f.Field("resources", &AssetsConfigNode::resources);
  }

 private:
  mutable std::optional<std::chrono::hours> retentionSpan_;
};

// Former name of AssetsConfigNode.
class AssetsConfig : public AssetsConfigNode {};

}  // namespace Tessarin::Assets
