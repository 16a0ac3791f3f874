#pragma once

#include <string>

#include "framework/core/config_node.h"
#include "framework/core/versioned_config_node.h"

namespace Tessarin::CrossPromo::Yarv {

// The node "CrossPromo.Yarv" of the ad-server connector: the server's base address, the
// banners' host page, which units to ask for and how long an exchange may take. The JSON keys
// are the field names.
class YarvConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
 public:
  static constexpr const char* NodeKey = "CrossPromo.Yarv";
  static constexpr const char* DefaultServiceUrl = "https://ads-dev.tessarin.example/";
  // The development server's address as earlier versions wrote it.
  static constexpr const char* PlainDefaultServiceUrl = "http://ads-dev.tessarin.example/";
  static constexpr const char* DefaultBannerHtmlContainer = "https://cdn.tessarin.example/test/banner.html";
  static constexpr const char* DefaultEditorIdfa = "11122233-0000-0000-0000-000000000000";
  static constexpr float DefaultRequestTimeoutSeconds = 30.0f;

  std::string serviceUrl = DefaultServiceUrl;  // base address of every request
  std::string appStoreId;                      // no longer used
  bool useDifferentAppIdInEditor = false;      // editor only
  std::string applicationIdentifier;           // editor only
  std::string editorIdfa = DefaultEditorIdfa;  // editor only
  std::string bannerHtmlContainer = DefaultBannerHtmlContainer;  // host page of every banner offer
  bool queryForBanners = true;
  bool queryForEmbeddedSquare = true;
  bool queryForInterstitials = true;
  bool queryForRewarded = true;
  // How long a queue or event exchange may take before it counts as unanswered; a value that
  // is not positive means the default.
  float requestTimeoutSeconds = DefaultRequestTimeoutSeconds;

  std::string Key() const override { return NodeKey; }
  // The plain-http development address becomes the TLS one; whether anything changed.
  bool UpgradeVersion() override;

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("serviceUrl", &YarvConfigNode::serviceUrl);
    f.Field("appStoreId", &YarvConfigNode::appStoreId);
    f.Field("useDifferentAppIdInEditor", &YarvConfigNode::useDifferentAppIdInEditor);
    f.Field("applicationIdentifier", &YarvConfigNode::applicationIdentifier);
    f.Field("editorIdfa", &YarvConfigNode::editorIdfa);
    f.Field("bannerHtmlContainer", &YarvConfigNode::bannerHtmlContainer);
    f.Field("queryForBanners", &YarvConfigNode::queryForBanners);
    f.Field("queryForEmbeddedSquare", &YarvConfigNode::queryForEmbeddedSquare);
    f.Field("queryForInterstitials", &YarvConfigNode::queryForInterstitials);
    f.Field("queryForRewarded", &YarvConfigNode::queryForRewarded);
    f.Field("requestTimeoutSeconds", &YarvConfigNode::requestTimeoutSeconds);
  }
};

}  // namespace Tessarin::CrossPromo::Yarv
