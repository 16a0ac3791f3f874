#pragma once

namespace Vexta {

// The kinds of ad the SDK tracks; the member's name is the text sent as "ad_type".
enum class AdType { interstitial = 0, rewarded = 1, banner = 2 };

constexpr const char* NameOf(AdType type) {
  switch (type) {
    case AdType::interstitial: return "interstitial";
    case AdType::rewarded: return "rewarded";
    case AdType::banner: return "banner";
  }
  return "";
}

}  // namespace Vexta
