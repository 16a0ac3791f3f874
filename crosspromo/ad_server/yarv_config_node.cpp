/*
 * Moves a node still holding the plain-http default address to the TLS default.
 */
#include "crosspromo/ad_server/yarv_config_node.h"

namespace Tessarin::CrossPromo::Yarv {

bool YarvConfigNode::UpgradeVersion() {
  if (serviceUrl != PlainDefaultServiceUrl) return false;
  serviceUrl = DefaultServiceUrl;
  return true;
}

}  // namespace Tessarin::CrossPromo::Yarv
