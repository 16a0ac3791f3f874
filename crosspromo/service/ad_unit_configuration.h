#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/json/enum_names.h"

namespace Tessarin::CrossPromo {

// What a tap on the embedded square does besides dispatching the click.
enum class EmbeddedSquareBehaviourOnClick : std::int32_t { DoNothing = 0, ShowNextVideo = 1, Hide = 2 };

inline constexpr Serialization::Json::EnumName<EmbeddedSquareBehaviourOnClick> kEmbeddedSquareBehaviourOnClickNames[] = {
    {EmbeddedSquareBehaviourOnClick::DoNothing, "DoNothing"},
    {EmbeddedSquareBehaviourOnClick::ShowNextVideo, "ShowNextVideo"},
    {EmbeddedSquareBehaviourOnClick::Hide, "Hide"},
};
constexpr std::span<const Serialization::Json::EnumName<EmbeddedSquareBehaviourOnClick>> JsonEnumNames(
    EmbeddedSquareBehaviourOnClick) {
  return kEmbeddedSquareBehaviourOnClickNames;
}

// The configuration of one ad unit: the placement used when a caller names none, and how many
// prefetch walks each placement queue runs when new offers arrive.
struct AdUnitConfiguration {
  std::string defaultPlacementIdentifier = "default";
  std::int32_t adsDownloadedInAdvance = 1;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("defaultPlacementIdentifier", &AdUnitConfiguration::defaultPlacementIdentifier);
    f.Field("adsDownloadedInAdvance", &AdUnitConfiguration::adsDownloadedInAdvance);
  }
};

// The embedded square prefetches two offers and, by default, plays the next video on a tap.
struct EmbeddedSquareAdUnitConfiguration : AdUnitConfiguration {
  EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

  EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
  float nextVideoDelay = 0.5f;  // seconds

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
    f.Field("behaviourOnClick", &EmbeddedSquareAdUnitConfiguration::behaviourOnClick);
    f.Field("nextVideoDelay", &EmbeddedSquareAdUnitConfiguration::nextVideoDelay);
  }
};

// The other units add nothing to the common fields.
struct BannerAdUnitConfiguration : AdUnitConfiguration {
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
  }
};
struct InterstitialConfiguration : AdUnitConfiguration {
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
  }
};
struct RewardedConfiguration : AdUnitConfiguration {
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
  }
};
struct MoreGamesConfiguration : AdUnitConfiguration {
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
  }
};
struct InteractiveIconsConfiguration : AdUnitConfiguration {
  template <class L>
  static void JsonFields(L& f) {
    f.template Base<AdUnitConfiguration>();
  }
};

}  // namespace Tessarin::CrossPromo
