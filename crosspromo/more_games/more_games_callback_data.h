#pragma once

#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

// The data of the page's "click" event: the product tapped.
struct MoreGamesClickCallbackData {
  std::string type;
  std::string platformId;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("type", &MoreGamesClickCallbackData::type);
    f.Field("platformId", &MoreGamesClickCallbackData::platformId);
  }
};

// The data of the page's "impression" event: the products shown.
struct MoreGamesImpressionCallbackData {
  std::string type;
  std::vector<std::string> platformIds;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("type", &MoreGamesImpressionCallbackData::type);
    f.Field("platformIds", &MoreGamesImpressionCallbackData::platformIds);
  }
};

}  // namespace Tessarin::CrossPromo
