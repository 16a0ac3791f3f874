#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "crosspromo/service/ad_unit_configuration.h"
#include "framework/core/config_node.h"
#include "framework/json/enum_names.h"

namespace Tessarin::CrossPromo {

// Types a configuration field that only an editor build would read.
enum class EditorEventBehaviour : std::int32_t { SendSuccessEvents = 0, SendFailedEvents = 1, DoNotSendEvents = 2 };

inline constexpr Serialization::Json::EnumName<EditorEventBehaviour> kEditorEventBehaviourNames[] = {
    {EditorEventBehaviour::SendSuccessEvents, "SendSuccessEvents"},
    {EditorEventBehaviour::SendFailedEvents, "SendFailedEvents"},
    {EditorEventBehaviour::DoNotSendEvents, "DoNotSendEvents"},
};
constexpr std::span<const Serialization::Json::EnumName<EditorEventBehaviour>> JsonEnumNames(EditorEventBehaviour) {
  return kEditorEventBehaviourNames;
}

// The cross-promotion service's node "CrossPromo": the waterfall source to create, one
// configuration per ad unit and the limit of simultaneous asset downloads.
class CrossPromoConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* ConfigNodeKey = "CrossPromo";
  // Sent to the web-view page of interstitials and rewarded ads to pause their video.
  static constexpr const char* VideoPauseJsCallString = "document.getElementById('main_video').pause();";
  static constexpr const char* DefaultIosSchemaTranslationUrl =
      "https://cdn.tessarin.example/Schemes/com.qd.translation.csv";

  // Full registered type name of the IWaterfallsSource to create; empty: none.
  std::string waterfallsSource;
  EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
  BannerAdUnitConfiguration bannerConfiguration;
  InterstitialConfiguration interstitialConfiguration;
  RewardedConfiguration rewardedConfiguration;
  MoreGamesConfiguration moreGamesConfiguration;
  InteractiveIconsConfiguration interactiveIconsConfiguration;
  std::string iosSchemaTranslationUrl = DefaultIosSchemaTranslationUrl;  // never read on a device
  std::int32_t maximumConcurrentDownloads = 3;
  EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;  // never read on a device

  std::string Key() const override { return ConfigNodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("waterfallsSource", &CrossPromoConfigNode::waterfallsSource);
    f.Field("embeddedSquareConfiguration", &CrossPromoConfigNode::embeddedSquareConfiguration);
    f.Field("bannerConfiguration", &CrossPromoConfigNode::bannerConfiguration);
    f.Field("interstitialConfiguration", &CrossPromoConfigNode::interstitialConfiguration);
    f.Field("rewardedConfiguration", &CrossPromoConfigNode::rewardedConfiguration);
    f.Field("moreGamesConfiguration", &CrossPromoConfigNode::moreGamesConfiguration);
    f.Field("interactiveIconsConfiguration", &CrossPromoConfigNode::interactiveIconsConfiguration);
    f.Field("iosSchemaTranslationUrl", &CrossPromoConfigNode::iosSchemaTranslationUrl);
    f.Field("maximumConcurrentDownloads", &CrossPromoConfigNode::maximumConcurrentDownloads);
    f.Field("editorEventBehaviour", &CrossPromoConfigNode::editorEventBehaviour);
  }
};

}  // namespace Tessarin::CrossPromo
