#pragma once

#include "game/content/game_content.h"

// The home scene's screen layer: the currency counter, the home, room, shop, settings,
// challenge-list and lucky-wheel panels with their popups, under the home root.
class HomeScreens {
 public:
  static constexpr const char* kShopCard = "UI/Home/AnimalBankCard";
  static constexpr const char* kChallengeCard = "UI/Home/ChallengeCard";
  static constexpr const char* kWheelPart = "UI/Home/WheelPart";
  static constexpr const char* kCoin = "UI/Home/Coin";

  // The templates of the cards, the wheel's segments and the flying coin.
  static void RegisterTemplates();
  static void Build(const GameContent& content);
};
