/*
 * Checks that a queue of ad impressions survives in the key-value store. Each test appends through
 * one PendingImpressions and then has a new one Load() from the same store, as a restarted app
 * would; the store is all the two share. Stored() does such a read and empties the queue as it
 * goes, so it comes after the checks that need waiting entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/key_value_store.h"
#include "sdk/revenue/pending_impressions.h"
#include "tests/support/engine_fixture.h"

namespace {

using Vexta::PendingImpressions;

class PendingImpressionsTest : public testing_support::EngineTest {
 protected:
  platform::KeyValueStore& store = platform::KeyValueStore::Default();

  static nlohmann::json Impression(int n) { return {{"auctionId", "a-" + std::to_string(n)}}; }

  // The impressions a fresh start reads, oldest first.
  std::vector<std::string> Stored(std::size_t maxEntries = PendingImpressions::MaxEntries) {
    PendingImpressions list(store, maxEntries);
    list.Load();
    std::vector<std::string> ids;
    while (!list.empty()) {
      ids.push_back(list.front().impression.value("auctionId", ""));
      // RemoveFirst() ignores a number other than the oldest entry's, so passing the front's own
      // number is what lets this loop end.
      list.RemoveFirst(list.front().number);
    }
    return ids;
  }
};

TEST_F(PendingImpressionsTest, EachImpressionIsStoredAsItComesAndRemovedOnlyWhenItIsTheOldest) {
  PendingImpressions list(store);
  list.Load();
  for (int n = 1; n <= 3; ++n) list.Append(Impression(n));
  const int oldest = list.front().number;
  list.RemoveFirst(oldest + 1);  // not the oldest: nothing happens
  EXPECT_EQ(list.size(), 3u);
  list.RemoveFirst(oldest);
  EXPECT_EQ(list.size(), 2u);

  EXPECT_EQ(Stored(), (std::vector<std::string>{"a-2", "a-3"}));
  // Nothing is left stored once none wait.
  for (const char* key : {"MP_IMP_LIST", "MP_IMP_LIST.first", "MP_IMP_LIST.next"}) EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(PendingImpressionsTest, AFullListDropsItsOldestWithAWarningAndStoresOnlyWhatItHolds) {
  PendingImpressions list(store, 3);
  list.Load();
  std::vector<std::size_t> storedBytes;
  for (int n = 1; n <= 6; ++n) {
    list.Append(Impression(n));
    // The ids a-1 to a-6 have equal length, so the sizes after the third and sixth append can be
    // compared exactly. Appends 4, 5 and 6 each drop one entry and log one warning.
    storedBytes.push_back(list.storedBytes());
  }
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, PendingImpressions::FullWarning), 3);
  // Bounded: the stored bytes stop growing once the list is full.
  EXPECT_EQ(storedBytes[2], storedBytes[5]);
  EXPECT_EQ(Stored(3), (std::vector<std::string>{"a-4", "a-5", "a-6"}));
  for (int number = 0; number < 3; ++number) EXPECT_FALSE(store.HasKey("MP_IMP_LIST." + std::to_string(number)));
}

TEST_F(PendingImpressionsTest, AnEarlierVersionsListGoesBeforeTheEntriesAndIsReadOnce) {
  {
    PendingImpressions list(store);
    list.Load();
    list.Append(Impression(3));
  }
  // Written after a-3 was stored, so the next Load() meets both forms. If that Load() kept this
  // key, the following one would add a-1 and a-2 again.
  store.SetString("MP_IMP_LIST", R"([{"auctionId":"a-1"},{"auctionId":"a-2"}])");
  {
    PendingImpressions list(store);
    list.Load();
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(store.HasKey("MP_IMP_LIST"));
  }
  EXPECT_EQ(Stored(), (std::vector<std::string>{"a-1", "a-2", "a-3"}));
}

TEST_F(PendingImpressionsTest, AnEntryThatIsNotAJsonObjectIsDroppedWithAnError) {
  {
    PendingImpressions list(store);
    list.Load();
    list.Append(Impression(1));
    list.Append(Impression(2));
  }
  // Entry numbers start at 0, so this overwrites a-1; loading drops it and goes on to a-2.
  store.SetString("MP_IMP_LIST.0", "not json");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"a-2"}));
  EXPECT_EQ(log.Count(engine::LogType::Error, PendingImpressions::LegacyListError), 1);
}

}  // namespace
