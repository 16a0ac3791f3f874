#pragma once

#include <string>

namespace Tessarin::CrossPromo {

// The display content a web-view page is handed with its host page: the compact JSON of a
// text map, keys in this order: "$asset_path_0$" → "file://" + the content file's local path;
// then, for pages that play a video (interstitial, rewarded), the node's VideoPauseJsCallString
// → a line feed.
std::string BuildDisplayContent(const std::string& localContentPath, bool pausesVideo);

}  // namespace Tessarin::CrossPromo
