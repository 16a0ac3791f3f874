/*
 * Defines the settings node for remote configuration and how it maps to JSON. The enum gets its
 * text names from a table returned by JsonEnumNames, and JsonFields ties each JSON name to a
 * member after the base node's fields.
 */
#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/core/config_node.h"
#include "framework/json/enum_names.h"

namespace Tessarin::Firebase {

enum class RemoteConfigEditorMode : int { Disabled = 0, UseAndroidConfiguration = 1, UseWebglConfiguration = 2 };

// A value added to the enum needs a row here, or it has no text name.
inline constexpr Serialization::Json::EnumName<RemoteConfigEditorMode> kRemoteConfigEditorModeNames[] = {
    {RemoteConfigEditorMode::Disabled, "Disabled"},
    {RemoteConfigEditorMode::UseAndroidConfiguration, "UseAndroidConfiguration"},
    {RemoteConfigEditorMode::UseWebglConfiguration, "UseWebglConfiguration"},
};
// The argument's value is not used; its type alone selects this overload.
constexpr std::span<const Serialization::Json::EnumName<RemoteConfigEditorMode>> JsonEnumNames(RemoteConfigEditorMode) {
  return kRemoteConfigEditorModeNames;
}

// Remote configuration: the parameter that carries the framework configuration patch; the
// rest is for editor and web runs only.
class FirebaseRemoteConfigConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "core_firebaseRemoteConfig";

  RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
  std::optional<std::string> appId;
  std::optional<std::string> apiKey;
  std::optional<std::string> projectId;
  // The name of the remote parameter, not the patch itself: the handler looks it up in the fetched
  // map. With an empty name nothing is fetched, and a core start that waits for the patch fails.
  std::string coreDiffKey = "CORE_CONFIG_DIFF";

  std::string Key() const override { return NodeKey; }

  // A new member must be added here as well, or its JSON value is not tied to it.
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("remoteConfigEditorMode", &FirebaseRemoteConfigConfigNode::remoteConfigEditorMode);
    f.Field("appId", &FirebaseRemoteConfigConfigNode::appId);
    f.Field("apiKey", &FirebaseRemoteConfigConfigNode::apiKey);
    f.Field("projectId", &FirebaseRemoteConfigConfigNode::projectId);
    f.Field("coreDiffKey", &FirebaseRemoteConfigConfigNode::coreDiffKey);
  }
};

}  // namespace Tessarin::Firebase
