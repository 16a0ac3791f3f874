#include "crosspromo/webview/display_content.h"

#include <memory>

#include "crosspromo/service/cross_promo_config_node.h"
#include "framework/core/property_tree.h"
#include "framework/json/json_writer.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kAssetPathKey = "$asset_path_0$";
constexpr const char* kFileScheme = "file://";

}  // namespace

std::string BuildDisplayContent(const std::string& localContentPath, bool pausesVideo) {
  // A property tree keeps the keys in the order they are put, which the pages rely on.
  PropertyTree content;
  content.PutProperty(kAssetPathKey, kFileScheme + localContentPath);
  if (pausesVideo) {
    content.PutProperty(CrossPromoConfigNode::VideoPauseJsCallString, "\n");
  }
  return Serialization::Json::GetJsonFromPropertyTree(content);
}

}  // namespace Tessarin::CrossPromo
