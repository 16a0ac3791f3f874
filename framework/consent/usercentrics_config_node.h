/*
 * Describes the settings node of the consent platform and how it maps to JSON. Each enum has a
 * name table, which a JsonEnumNames overload exposes to the JSON code, and JsonFields ties each
 * key to its member. Members carry defaults for settings that are not given.
 */
#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/core/config_node.h"
#include "framework/json/enum_names.h"

namespace Tessarin::Consent {

enum class UsercentricsPopupLayout : int { Default = 0, Sheet = 1, BottomPopup = 2, CenterPopup = 3, Fullscreen = 4 };
enum class UsercentricsLoggerLevel : int { None = 0, Error = 1, Warning = 2, Debug = 3 };

// A new enumerator needs a row here too, since this table is what links the values to their text
// names.
inline constexpr Serialization::Json::EnumName<UsercentricsPopupLayout> kUsercentricsPopupLayoutNames[] = {
    {UsercentricsPopupLayout::Default, "Default"},         {UsercentricsPopupLayout::Sheet, "Sheet"},
    {UsercentricsPopupLayout::BottomPopup, "BottomPopup"}, {UsercentricsPopupLayout::CenterPopup, "CenterPopup"},
    {UsercentricsPopupLayout::Fullscreen, "Fullscreen"},
};
// The unnamed parameter only selects the overload by enum type; its value is ignored. The span
// stays valid because the table has static storage.
constexpr std::span<const Serialization::Json::EnumName<UsercentricsPopupLayout>> JsonEnumNames(UsercentricsPopupLayout) {
  return kUsercentricsPopupLayoutNames;
}

inline constexpr Serialization::Json::EnumName<UsercentricsLoggerLevel> kUsercentricsLoggerLevelNames[] = {
    {UsercentricsLoggerLevel::None, "None"},
    {UsercentricsLoggerLevel::Error, "Error"},
    {UsercentricsLoggerLevel::Warning, "Warning"},
    {UsercentricsLoggerLevel::Debug, "Debug"},
};
constexpr std::span<const Serialization::Json::EnumName<UsercentricsLoggerLevel>> JsonEnumNames(UsercentricsLoggerLevel) {
  return kUsercentricsLoggerLevelNames;
}

// The consent platform's settings. The identifiers and the logger level are the Java side's
// own configuration; the show calls pass only the layout and the two switches.
class UsercentricsConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "usercentrics";

  // Optional, so an identifier that was not given can be told apart from an empty one.
  std::optional<std::string> settingsId;
  std::optional<std::string> ruleSetId;
  UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
  bool shouldPauseEngine = true;  // the app pauses while the platform's screen shows
  UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None;
  bool forcePopupDisplay = false;  // show the first layer even when the platform would not

  std::string Key() const override { return NodeKey; }

  // One field list serves whichever L is passed in. The strings are the JSON keys, so changing one
  // breaks existing configurations, and a member not listed here is not mapped.
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("settingsId", &UsercentricsConfigNode::settingsId);
    f.Field("ruleSetId", &UsercentricsConfigNode::ruleSetId);
    f.Field("popupLayout", &UsercentricsConfigNode::popupLayout);
    f.Field("shouldPauseEngine", &UsercentricsConfigNode::shouldPauseEngine);
    f.Field("loggerLevel", &UsercentricsConfigNode::loggerLevel);
    f.Field("forcePopupDisplay", &UsercentricsConfigNode::forcePopupDisplay);
  }
};

}  // namespace Tessarin::Consent
