#pragma once

#include <string>

namespace desktop::phone {

// The file a web-view page's display content points its "$asset_path_0$" at, without its
// "file://"; "" when the content names none.
std::string PageContentFile(const std::string& displayContent);

}  // namespace desktop::phone
