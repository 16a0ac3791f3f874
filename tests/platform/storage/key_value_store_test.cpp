/*
 * Checks a key-value store kept in an SQLite file: typed reads with defaults, verbatim text,
 * batches that are stored whole or not at all, and recovery from a corrupt file. Many tests open a
 * second store on the same path, because only that shows what reached the file and not just what
 * the first store remembers. Failures are provoked for real, by a limit on file size, a competing
 * writer and a killed process, and the error log is checked along with the return values.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "platform/storage/key_value_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using platform::KeyValueStore;

namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Must stay declared after dir, whose path its initializer uses.
  std::filesystem::path file = dir.path() / "store.sqlite";
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAndDefaults) {
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing", "YOU"), "YOU");
  store.SetInt("level", 4);
  store.SetFloat("money", 30.25f);
  store.SetString("name", "Ana");
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(store.GetFloat("money"), 30.25f);
  EXPECT_EQ(store.GetString("name"), "Ana");
  // Read as another type: the default.
  EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  // Writing a key again replaces its type along with its value, so the integer 4 is gone and
  // GetInt falls back to -2.
  store.SetString("level", "now text");
  EXPECT_EQ(store.GetInt("level", -2), -2);
  EXPECT_TRUE(store.HasKey("level"));
  store.DeleteKey("level");
  EXPECT_FALSE(store.HasKey("level"));
}

TEST_F(KeyValueStoreTest, AnyTextIsStoredVerbatimAndSurvivesReopening) {
  // The keys and values hold quotes, SQL, non-Latin text and an empty key. The one with a nul
  // gives its length of 3, as the literal would otherwise end after its first character.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"quote'key", "it's \"quoted\""},
      {"'; DROP TABLE entries; --", "1); DELETE FROM entries; --"},
      {"ключ 鍵 🔑", "ünïcödé ✓ مرحبا"},
      {"nul", std::string("a\0b", 3)},
      {"", "empty key"},
  };
  {
    // The inner scope closes this store before the file is opened again.
    KeyValueStore store(file);
    for (const auto& [key, value] : cases) store.SetString(key, value);
    store.SetFloat("tiny", 1e-7f);
  }
  KeyValueStore reopened(file);
  for (const auto& [key, value] : cases) EXPECT_EQ(reopened.GetString(key), value) << key;
  EXPECT_EQ(reopened.GetFloat("tiny"), 1e-7f);
}

TEST_F(KeyValueStoreTest, ABatchCommitsAllOrNothing) {
  KeyValueStore store(file);
  {
    KeyValueStore::Batch batch(store);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    {
      // Ends without a Commit of its own, yet "c" is stored, because the outer batch decides for
      // both.
      KeyValueStore::Batch inner(store);  // joins the outer batch
      store.SetInt("c", 3);
    }
    batch.Commit();
  }
  {
    // Leaving the scope without Commit undoes the writes: "a" goes back to 1 and "d" never
    // appears.
    KeyValueStore::Batch abandoned(store);
    store.SetInt("a", 100);
    store.SetInt("d", 4);
  }
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("a"), 1);
  EXPECT_EQ(reopened.GetInt("b"), 2);
  EXPECT_EQ(reopened.GetInt("c"), 3);
  EXPECT_FALSE(reopened.HasKey("d"));
}

TEST_F(KeyValueStoreTest, ABatchThatCannotBeStoredLeavesTheStoreAsItWasAndSaysSo) {
  KeyValueStore store(file);
  store.SetInt("level", 1);
  store.SetString("save", "old");
  testing_support::LogCapture log;
  {
    // The disk is full: the store's log of writes cannot grow to take the commit.
    testing_support::FileSizeLimit full(testing_support::FileSizeLimit::SizeOf(file.string() + "-wal"));
    KeyValueStore::Batch batch(store);
    // Writes inside the batch still report success; the lack of room shows only when Commit has to
    // put them in the file.
    EXPECT_TRUE(store.SetInt("level", 2));
    EXPECT_TRUE(store.SetString("save", std::string(64 * 1024, 'n')));
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(batch.Commit()) << "a batch commits once";
    EXPECT_FALSE(store.SetString("alone", std::string(64 * 1024, 'a')));
  }
  // At least one, since the failed commit and the failed single write may each log.
  EXPECT_GE(log.Count(engine::LogType::Error, "was not stored"), 1);
  EXPECT_EQ(store.GetInt("level"), 1);
  EXPECT_EQ(store.GetString("save"), "old");
  EXPECT_TRUE(store.SetInt("after", 3)) << "the store goes on once there is room";
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetInt("level"), 1);
  EXPECT_EQ(reopened.GetString("save"), "old");
  EXPECT_FALSE(reopened.HasKey("alone"));
  EXPECT_EQ(reopened.GetInt("after"), 3);
}

TEST_F(KeyValueStoreTest, ABatchThatCannotBeOpenedMakesNoneOfItsWritesEvenWhenTheFileIsFreeAgain) {
  KeyValueStore other(file);
  // The second store gets a wait of 0 ms, so it gives up on the held file at once and the test
  // need not sit out a timeout.
  KeyValueStore store(file, std::chrono::milliseconds(0));
  store.SetInt("level", 1);
  testing_support::LogCapture log;
  // Held by pointer so that the lock can be let go in mid-test while the failed batch is still
  // alive.
  auto held = std::make_unique<KeyValueStore::Batch>(other);  // another writer holds the file
  KeyValueStore::Batch batch(store);
  EXPECT_EQ(log.Count(engine::LogType::Error, "BEGIN"), 1);
  held.reset();
  // The file is free again, but a write let through now would be stored on its own, outside the
  // batch it was meant to belong to. It is refused until the batch has ended.
  EXPECT_FALSE(store.SetInt("level", 2));
  EXPECT_FALSE(store.SetInt("coins", 5));
  {
    KeyValueStore::Batch inner(store);  // joins the batch that failed
    EXPECT_FALSE(store.SetInt("coins", 6));
    EXPECT_FALSE(inner.Commit());
  }
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(store.GetInt("level"), 1);
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_TRUE(store.SetInt("level", 3)) << "single writes go on after the batch";
}

// A child process commits batches that set every key to the batch number; it is killed at
// a random moment. Whatever the moment, all keys agree, and every commit reported is there.
TEST_F(KeyValueStoreTest, AProcessKilledInTheMiddleOfABatchLeavesAllOrNothing) {
  constexpr int kKeys = 50;
  for (int trial = 0; trial < 4; ++trial) {
    int pipeFds[2];
    // The pipe is made before the fork so that both processes share it; the child reports on it
    // each round it has committed.
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      KeyValueStore store(file);
      for (int round = 1;; ++round) {
        KeyValueStore::Batch batch(store);
        for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
        batch.Commit();
        // Sent only after Commit has returned, so a number the parent reads stands for a finished
        // batch. On failure _exit ends the child without running the test program's exit handlers.
        if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(1);
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking forever.
    close(pipeFds[1]);
    int committed = 0;
    // Trials 0 to 3 wait for 3, 5, 7 and 9 commits. Rounds start again at 1 in each trial, and by
    // the third report the values of the trial before have been overwritten.
    for (int reads = 0; reads < 3 + trial * 2; ++reads) {
      ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    }
    // Shifts the kill by 0, 200, 400 or 600 microseconds, to hit different points of a later
    // batch.
    usleep(static_cast<useconds_t>(200 * trial));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer has the file open when the store
    // is reopened.
    waitpid(child, &status, 0);
    close(pipeFds[0]);

    KeyValueStore reopened(file);
    const int first = reopened.GetInt("key0", -1);
    // The child may have committed further rounds after the last one read here, so the stored
    // round can be higher but not lower.
    EXPECT_GE(first, committed);
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(reopened.GetInt("key" + std::to_string(k), -1), first) << k;
  }
}

TEST_F(KeyValueStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(file, std::ios::binary);
    // Bytes of 'x' lack the header an SQLite file begins with, so the store cannot open this as a
    // database.
    garbage << std::string(8192, 'x');
  }
  testing_support::LogCapture log;
  KeyValueStore store(file);
  store.SetInt("fresh", 1);
  EXPECT_EQ(store.GetInt("fresh"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "is unreadable"), 1);
  // The unreadable file is kept under a new name and not deleted; exactly one such file must be
  // found next to the fresh store.
  int asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++asideFiles;
  }
  EXPECT_EQ(asideFiles, 1);
}

}  // namespace
