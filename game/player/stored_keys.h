/*
 * Gathers the texts under which player state is kept, as compile-time constants that DataManager's
 * string_view parameters take directly. They come in three kinds: whole keys for the player's own
 * values, prefixes that DataManager::AssetKey completes with an asset's name, and whole keys for
 * screens.
 */
#pragma once

// Every key of the player's stored state. The texts (misspellings included) are what a
// player's existing data is stored under: never change them.
class StoredKeys {
 public:
  // In this first group name and text are equal; further down they differ in case and twice in
  // spelling, so a text can't be worked out from its constant's name.
  static constexpr const char* PlayerLevel = "PlayerLevel";
  static constexpr const char* GiftBoxLevelCount = "GiftBoxLevelCount";
  static constexpr const char* Currency = "Currency";
  static constexpr const char* MoneyInPiggy = "MoneyInPiggy";
  static constexpr const char* PiggyBankProgress = "PiggyBankProgress";
  static constexpr const char* LastCollectedMoney = "LastCollectedMoney";
  static constexpr const char* GiftBoxIndex = "GiftBoxIndex";
  static constexpr const char* GiftBoxProgress = "GiftBoxProgress";
  static constexpr const char* AchievementHearth = "AchievementHearth";
  static constexpr const char* PlayerPlayCount = "PlayerPlayCount";
  static constexpr const char* WorldWideRank = "WorldWideRank";
  static constexpr const char* PlayerName = "PlayerName";
  static constexpr const char* GoRoomAfter3Level = "GoRoomAfter3Level";
  static constexpr const char* FirstRoomBoxTutorial = "FirstRoomBoxTutorial";
  static constexpr const char* FirstRateMe = "FirstRateMe";
  static constexpr const char* FirstScratchCard = "FirstScratchCard";
  static constexpr const char* FirstPiggyBankFill = "FirstPiggyBankFill";
  static constexpr const char* Vibration = "Vibration";
  static constexpr const char* Sound = "Sound";

  // Per-asset keys: the prefix immediately followed by the asset's name.
  static constexpr const char* UnlockKey = "unlockKey";
  // No prefix in this group starts with another one, so two of them can't build the same key for
  // any pair of assets. A new prefix has to keep to that, as no separator stands before the
  // asset's name.
  static constexpr const char* AlignedKey = "alignedKey";
  static constexpr const char* LevelsDoneKey = "levelsDoneKey";
  static constexpr const char* GiftBoxLevelIndexKey = "giftBoxLevelIndexKey";
  // An asset named Lamp has its entry under starProgresskKeyLamp, extra k included.
  static constexpr const char* StarProgressKey = "starProgresskKey";
  static constexpr const char* IsFirstKey = "isFirsKey";
  static constexpr const char* ItemCountKey = "itemCountKey";
  static constexpr const char* SelectedKey = "selectedKey";
  static constexpr const char* ShelfBoxUpgradeCountKey = "shelfBoxUpgradeCountKey";
  static constexpr const char* TutorialKey = "tutorialKey";

  // Fixed keys held by screens.
  static constexpr const char* HearthGainTimeKey = "hearthGainTimeKey";
  static constexpr const char* WheelUnlockTimeKey = "wheelUnlockTimeKey";
  static constexpr const char* FirstWheelKey = "firstWheelKey";
};
