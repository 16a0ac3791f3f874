#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "platform/storage/key_value_store.h"

// The player's lasting state. Every read goes to the key-value store (no cache), so a value
// written by one screen is seen at once by every other; a missing or malformed entry reads as
// its default.
class DataManager {
 public:
  // The writes made while a batch is open are stored together when it is committed, or not at
  // all; the change events they raise wait for the commit and are dropped when it fails (the
  // store logs the failure as an error). A batch opened inside another joins it: only the
  // outermost one commits. Outside a batch a change event follows only a write that was stored.
  class Batch {
   public:
    // Opens a batch (or joins the one open); the destructor rolls back what was not committed and
    // drops its held events.
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // True when the writes are stored (for a joined batch: when the outer one can still be).
    bool Commit();

   private:
    platform::KeyValueStore::Batch store_;
    bool outermost_;
    bool open_ = true;
  };

  // Never below 0: a negative stored counter reads as 0.
  static int CurrentLevel();
  static void SetCurrentLevel(int value);
  static int GiftBoxLevelCount();
  static void SetGiftBoxLevelCount(int value);
  static float Currency();
  static void SetCurrency(float value);
  static float MoneyInPiggy();
  static void SetMoneyInPiggy(float value);
  static float PiggyBankProgress();
  static void SetPiggyBankProgress(float value);
  static float LastCollectedMoney();
  static void SetLastCollectedMoney(float value);
  static int GiftBoxIndex();
  static void SetGiftBoxIndex(int value);
  static int GiftBoxProgress();
  static void SetGiftBoxProgress(int value);
  static int AchievementHearth();
  static void SetAchievementHearth(int value);
  static int PlayerPlayCount();
  static void SetPlayerPlayCount(int value);
  static int WorldWideRank();
  static void SetWorldWideRank(int value);
  static std::string PlayerName();
  static void SetPlayerName(const std::string& value);
  static bool GoRoomAfter3Level();
  static void SetGoRoomAfter3Level(bool value);
  static bool FirstRoomBoxTutorial();
  static void SetFirstRoomBoxTutorial(bool value);
  static bool FirstRateMe();
  static void SetFirstRateMe(bool value);
  static bool FirstScratchCard();
  static void SetFirstScratchCard(bool value);
  static bool FirstPiggyBankFill();
  static void SetFirstPiggyBankFill(bool value);
  static bool Vibration();
  static void SetVibration(bool value);
  static bool Sound();
  static void SetSound(bool value);

  // Raised after the value is stored, with the stored value (inside a batch: once it commits).
  static engine::Event<float>& OnCurrencyUpdate();
  static engine::Event<>& OnAchiementHeartUpdate();
  static engine::Event<>& OnLevelUpdate();

  // Flags are stored as 1 or 0 and read true only for 1.
  static bool GetFlag(std::string_view key, bool defaultValue);
  static void SetFlag(std::string_view key, bool value);
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  // Per-asset values: the prefix immediately followed by the asset's name.
  static std::string AssetKey(std::string_view prefix, std::string_view assetName);

  // Points in time, stored as UTC text "MM/dd/yyyy HH:mm:ss". A missing key or a text that
  // does not parse reads as the minimum date, 01/01/0001 00:00:00.
  static engine::Seconds GetDate(std::string_view key);
  static void SetDate(std::string_view key, engine::Seconds value);
  static engine::Seconds MinDate();
  // The clock's UTC time, to compare with stored dates: in milliseconds, as a stored date
  // reaches back to year 1, beyond what nanoseconds hold.
  static std::chrono::sys_time<std::chrono::milliseconds> Now();
  static std::string FormatDate(engine::Seconds value);
  // Nothing when the text is not a date of that form.
  static std::optional<engine::Seconds> ParseDate(std::string_view text);
};
