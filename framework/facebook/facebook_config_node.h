#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/core/config_node.h"

namespace Tessarin::Facebook {

// The Facebook SDK's settings. The client token is a secret: it is passed to the SDK only,
// never logged.
class FacebookConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "facebook";
  static constexpr const char* ImportMismatchError =
      "{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' is not equal to value "
      "in iOS plist '{3}'. Make sure they are the same and import again.";

  std::optional<std::string> appId;
  std::optional<std::string> displayName;  // for the SDK's own views; no call passes it
  std::optional<std::string> clientToken;
  bool initializeAutomatically = true;  // start the SDK once the advertising-identifier consent is decided
  bool cookie = true;
  bool status = true;
  bool xfbml = false;
  bool enableContentProvider = true;  // a build switch, not read at run time

  std::string Key() const override { return NodeKey; }

  // Takes "Facebook_appId" and "Facebook_displayName" from the publisher's earlier SDK
  // configuration, its Android parameters and its iOS property list. A key set in both with
  // different values is an error and nothing is imported.
  bool ImportConfigurationFromKolvi(const std::map<std::string, std::string>& androidParameters,
                                    const std::map<std::string, std::string>& iosPlist);

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("appId", &FacebookConfigNode::appId);
    f.Field("displayName", &FacebookConfigNode::displayName);
    f.Field("clientToken", &FacebookConfigNode::clientToken);
    f.Field("initializeAutomatically", &FacebookConfigNode::initializeAutomatically);
    f.Field("cookie", &FacebookConfigNode::cookie);
    f.Field("status", &FacebookConfigNode::status);
    f.Field("xfbml", &FacebookConfigNode::xfbml);
    f.Field("enableContentProvider", &FacebookConfigNode::enableContentProvider);
  }
};

}  // namespace Tessarin::Facebook
