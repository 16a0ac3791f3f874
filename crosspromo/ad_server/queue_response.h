#pragma once

#include <string>
#include <vector>

namespace Tessarin::CrossPromo::Yarv {

// The assets of a banner offer: its image for phones and for tablets.
struct BannerAssetCollection {
  std::string standardBannerUrl;
  std::string ipadBannerUrl;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("standardBannerUrl", &BannerAssetCollection::standardBannerUrl).Alias("standard");
    f.Field("ipadBannerUrl", &BannerAssetCollection::ipadBannerUrl).Alias("ipad");
  }
};

// The assets of an embedded-square offer: its clip.
struct EmbeddedSquareAssetCollection {
  std::string videoUrl;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("videoUrl", &EmbeddedSquareAssetCollection::videoUrl).Alias("video");
  }
};

// The assets of a full-screen offer: its host page and its clip.
struct FullScreenAssetCollection {
  std::string htmlUrl;
  std::string videoUrl;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("htmlUrl", &FullScreenAssetCollection::htmlUrl).Alias("html");
    f.Field("videoUrl", &FullScreenAssetCollection::videoUrl).Alias("video");
  }
};
using InterstitialAssetCollection = FullScreenAssetCollection;
using RewardedAssetCollection = FullScreenAssetCollection;

// One promoted app of a unit's queue; Assets is the unit's asset collection.
template <class Assets>
struct QueueResponseElement {
  std::string appId;
  std::string appStoreProductPageId;
  std::string alternativeClickUrl;
  std::string appName;
  std::string clickUrl;
  std::string impressionUrl;
  std::string mediaType;
  Assets assets;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("appId", &QueueResponseElement::appId).Alias("app_id");
    f.Field("appStoreProductPageId", &QueueResponseElement::appStoreProductPageId).Alias("app_store_product_page_id");
    f.Field("alternativeClickUrl", &QueueResponseElement::alternativeClickUrl).Alias("alternative_click_url");
    f.Field("appName", &QueueResponseElement::appName).Alias("app_name");
    f.Field("clickUrl", &QueueResponseElement::clickUrl).Alias("click_url");
    f.Field("impressionUrl", &QueueResponseElement::impressionUrl).Alias("impression_url");
    f.Field("mediaType", &QueueResponseElement::mediaType).Alias("app_type");
    f.Field("assets", &QueueResponseElement::assets);
  }
};
using BannerQueueResponseElement = QueueResponseElement<BannerAssetCollection>;
using EmbeddedSquareQueueResponseElement = QueueResponseElement<EmbeddedSquareAssetCollection>;
using InterstitialQueueResponseElement = QueueResponseElement<InterstitialAssetCollection>;
using RewardedQueueResponseElement = QueueResponseElement<RewardedAssetCollection>;

// Each unit's queue of promoted apps, in the server's order.
struct QueueAdUnits {
  std::vector<BannerQueueResponseElement> banners;
  std::vector<InterstitialQueueResponseElement> interstitials;
  std::vector<RewardedQueueResponseElement> rewarded;
  std::vector<EmbeddedSquareQueueResponseElement> embeddedSquares;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("banners", &QueueAdUnits::banners).Alias("banner");
    f.Field("interstitials", &QueueAdUnits::interstitials).Alias("interstitial");
    f.Field("rewarded", &QueueAdUnits::rewarded).Alias("rewarded");
    f.Field("embeddedSquares", &QueueAdUnits::embeddedSquares).Alias("video");
  }
};

// The answer of "api/queue": the app it is for and each unit's queue of promoted apps.
struct QueueResponse {
  std::string appId;
  QueueAdUnits queueAdUnits;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("appId", &QueueResponse::appId).Alias("app");
    f.Field("queueAdUnits", &QueueResponse::queueAdUnits).Alias("ad_units");
  }
};

}  // namespace Tessarin::CrossPromo::Yarv
