/*
 * DataManager keeps the player's progress in a key-value store, and these tests check what it
 * reads, writes and announces. Getters fall back to defaults without storing them. Setters write
 * first and raise their event only after the write has succeeded. A Batch groups writes so that
 * they are stored together on Commit or dropped together, and holds back their events until then.
 * Several tests reach past DataManager to the store itself, to plant bad values or to see the
 * stored form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"

namespace {

using DataManagerTest = testing_support::EngineTest;
using namespace std::chrono;

TEST_F(DataManagerTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
  EXPECT_EQ(DataManager::Currency(), 30.0f);
  EXPECT_EQ(DataManager::AchievementHearth(), 3);
  EXPECT_EQ(DataManager::WorldWideRank(), 55548);
  EXPECT_EQ(DataManager::PlayerName(), "YOU");
  for (bool flag : {DataManager::GoRoomAfter3Level(), DataManager::FirstRoomBoxTutorial(), DataManager::FirstRateMe(),
                    DataManager::FirstScratchCard(), DataManager::FirstPiggyBankFill(), DataManager::Vibration(),
                    DataManager::Sound()}) {
    EXPECT_TRUE(flag);
  }
  // Reading a default must not create the key, so a player who never changed a value has nothing
  // stored for it.
  EXPECT_FALSE(platform::KeyValueStore::Default().HasKey(StoredKeys::Currency));
}

TEST_F(DataManagerTest, FlagsReadTrueOnlyForOne) {
  auto& store = platform::KeyValueStore::Default();
  for (const auto& [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store.SetInt(StoredKeys::Sound, stored);
    EXPECT_EQ(DataManager::Sound(), expected) << stored;
  }
  DataManager::SetVibration(false);
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(store.GetInt(StoredKeys::Vibration, -1), 0);
}

TEST_F(DataManagerTest, CurrencySubscribersSeeTheStoredValue) {
  std::vector<float> seen;
  auto sub = DataManager::OnCurrencyUpdate().Subscribe([&](float v) {
    // Reads the value back inside the callback, which proves that the write comes before the
    // event.
    EXPECT_EQ(DataManager::Currency(), v);
    seen.push_back(v);
  });
  DataManager::SetCurrency(42.5f);
  EXPECT_EQ(seen, std::vector<float>{42.5f});
  int hearts = 0;
  auto heartSub = DataManager::OnAchiementHeartUpdate().Subscribe([&] { ++hearts; });
  DataManager::SetAchievementHearth(2);
  EXPECT_EQ(hearts, 1);
}

TEST_F(DataManagerTest, ANegativeLevelCounterReadsAsZero) {
  platform::KeyValueStore::Default().SetInt(StoredKeys::PlayerLevel, -5);
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
}

TEST_F(DataManagerTest, ABatchStoresAllOrNothingAndRaisesItsEventsOnCommit) {
  std::vector<float> seen;
  auto sub = DataManager::OnCurrencyUpdate().Subscribe([&](float v) { seen.push_back(v); });
  int levelEvents = 0;
  auto levelSub = DataManager::OnLevelUpdate().Subscribe([&] { ++levelEvents; });
  {
    DataManager::Batch batch;
    DataManager::SetCurrency(70);
    DataManager::SetCurrentLevel(3);
    {
      DataManager::Batch inner;  // joins the outer batch
      DataManager::SetGiftBoxLevelCount(2);
      // Committing the inner batch stores nothing by itself. The gift box count goes with the
      // outer batch, so it reads 0 again once that one is dropped.
      inner.Commit();
    }
    EXPECT_EQ(DataManager::Currency(), 70) << "the batch reads its own writes";
    EXPECT_TRUE(seen.empty());
  }  // never committed
  EXPECT_EQ(DataManager::Currency(), 30.0f);
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
  EXPECT_EQ(DataManager::GiftBoxLevelCount(), 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(levelEvents, 0);

  {
    DataManager::Batch batch;
    DataManager::SetCurrency(70);
    DataManager::SetCurrentLevel(3);
    EXPECT_TRUE(seen.empty());
    batch.Commit();
    // The batch is still in scope here, so the events come from Commit and not from the end of the
    // block.
    EXPECT_EQ(seen, std::vector<float>{70});
    EXPECT_EQ(levelEvents, 1);
  }
  // Closing the store makes the next read open it again, so the values must come from the file and
  // not from memory.
  platform::KeyValueStore::CloseDefault();  // what a restart reads
  EXPECT_EQ(DataManager::Currency(), 70);
  EXPECT_EQ(DataManager::CurrentLevel(), 3);
}

TEST_F(DataManagerTest, AChangeIsAnnouncedOnlyOnceItIsStored) {
  // Stored before the limit is set, so the failed writes have a known value to fall back to that
  // differs from the default of 30.
  DataManager::SetCurrency(40);
  std::vector<float> seen;
  auto sub = DataManager::OnCurrencyUpdate().Subscribe([&](float v) { seen.push_back(v); });
  int levelEvents = 0;
  auto levelSub = DataManager::OnLevelUpdate().Subscribe([&] { ++levelEvents; });
  testing_support::LogCapture log;
  {
    const std::filesystem::path file = platform::KeyValueStore::Default().path();
    // Caps file size at what the write-ahead log beside the store already takes up, so that
    // nothing more can be appended. The limit lasts until the end of this block.
    testing_support::FileSizeLimit full(testing_support::FileSizeLimit::SizeOf(file.string() + "-wal"));
    {
      DataManager::Batch save;
      DataManager::SetCurrency(70);
      DataManager::SetCurrentLevel(3);
      // A name of 64 KiB makes the batch need far more room than there is, and the currency and
      // level must fail along with it.
      DataManager::SetPlayerName(std::string(64 * 1024, 'n'));
      EXPECT_FALSE(save.Commit());
    }
    DataManager::SetCurrency(80);  // a single write that finds no room either
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(levelEvents, 0);
  EXPECT_GE(log.Count(engine::LogType::Error, "was not stored"), 1);
  EXPECT_EQ(DataManager::Currency(), 40);
  EXPECT_EQ(DataManager::CurrentLevel(), 0);
  DataManager::SetCurrency(90);
  // Only 90 may appear. A 70 or 80 here would mean that a failed write was kept and announced
  // late.
  EXPECT_EQ(seen, std::vector<float>{90});
}

TEST_F(DataManagerTest, AssetsOfOneNameShareTheirUnlockFlag) {
  // The key is the prefix followed by the asset's name and nothing else, so two assets with the
  // same name read and write one flag.
  const std::string itemKey = DataManager::AssetKey(StoredKeys::UnlockKey, "Lamp");
  EXPECT_EQ(itemKey, "unlockKeyLamp");
  DataManager::SetFlag(itemKey, true);
  EXPECT_TRUE(DataManager::GetFlag(DataManager::AssetKey(StoredKeys::UnlockKey, "Lamp"), false));
}

TEST_F(DataManagerTest, DatesRoundTripFromYearOneAndBadTextReadsAsTheMinimum) {
  EXPECT_EQ(DataManager::FormatDate(DataManager::MinDate()), "01/01/0001 00:00:00");
  const engine::Seconds moment = sys_days{year{2026} / December / 27} + hours{18} + minutes{5} + seconds{9};
  DataManager::SetDate(StoredKeys::WheelUnlockTimeKey, moment);
  EXPECT_EQ(platform::KeyValueStore::Default().GetString(StoredKeys::WheelUnlockTimeKey), "12/27/2026 18:05:09");
  EXPECT_EQ(DataManager::GetDate(StoredKeys::WheelUnlockTimeKey), moment);
  // This key was never written; a missing date reads the same as an unreadable one.
  EXPECT_EQ(DataManager::GetDate(StoredKeys::HearthGainTimeKey), DataManager::MinDate());
  // Covers empty text, a word, a month and a day that do not exist, hour 24, missing seconds and
  // trailing text. The whole text has to match, so a valid date with something after it is
  // rejected too.
  for (const char* bad : {"", "yesterday", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "12/27/2026 24:00:00",
                          "12/27/2026 18:05", "12/27/2026 18:05:09 extra"}) {
    platform::KeyValueStore::Default().SetString(StoredKeys::HearthGainTimeKey, bad);
    EXPECT_EQ(DataManager::GetDate(StoredKeys::HearthGainTimeKey), DataManager::MinDate()) << bad;
  }
}

}  // namespace
