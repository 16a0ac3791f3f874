#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The device's persistent key-value store: int, float and string values by text key, on an
// SQLite file. Every write is durable when the call returns; a Batch commits several writes
// as one. A value read as another type than it was written reads as the default.
class KeyValueStore {
 public:
  // How long a write waits for another connection's lock on the file before it fails.
  static constexpr std::chrono::milliseconds kDefaultLockWait{5000};

  // Opens (or creates) the store at `path`. A file that is not a readable store is moved
  // aside with a logged error and a fresh store is started.
  explicit KeyValueStore(std::filesystem::path path, std::chrono::milliseconds lockWait = kDefaultLockWait);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The value under `key`; a missing key, one written as another type, or a read that fails
  // (logged) answers `defaultValue`. HasKey answers whether any value is stored under it.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each write answers whether it was made: stored, or inside an open batch made in it. A
  // write that fails is logged as an error and does not throw; inside a batch it fails the
  // batch, and a failed batch makes none of the writes that follow.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes made on this store while a Batch is open commit together when it is committed;
  // a batch that ends without Commit leaves the store as it was. A batch opened inside another
  // joins it: only the outermost one commits or rolls back. A batch that cannot be opened, or
  // whose write or commit fails, stores nothing (its writes never fall back to single writes).
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // True when the writes are stored; a failure is logged as an error and leaves the store as
    // it was. A joined batch stores nothing itself: it answers whether the outer batch can
    // still be stored. A second call answers false.
    bool Commit();

   private:
    KeyValueStore& store_;
    std::unique_lock<std::recursive_mutex> lock_;
    bool joined_ = false;
    bool open_ = true;
  };

  // The store's file.
  const std::filesystem::path& path() const { return path_; }

  // The store in the application's persistent data folder, opened on first use and reopened
  // when that folder changes.
  static KeyValueStore& Default();
  // Closes the default store; the next Default() opens it again.
  static void CloseDefault();

 private:
  enum class Kind { Int = 1, Float = 2, String = 3 };

  // Where the store's batch stands: none open, open, or failed (opened, written or committed
  // in vain), in which case its writes are not made. Set by Batch and by failing writes;
  // cleared when the outermost batch ends.
  enum class BatchState { None, Open, Failed };

  void Open();
  bool TryOpen(std::string& error);
  void Close();
  bool Exec(const char* sql);
  sqlite3_stmt* Prepare(sqlite3_stmt*& cached, const char* sql) const;
  bool Run(sqlite3_stmt* statement, std::string_view what);
  // Commits (or rolls back) the open batch; true when it was stored.
  bool EndBatch(bool commit);
  // Leaves the statement on its row when the key holds a value of `kind`.
  bool Seek(sqlite3_stmt* statement, std::string_view key, Kind kind) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  mutable sqlite3_stmt* select_ = nullptr;
  mutable sqlite3_stmt* upsert_ = nullptr;
  mutable sqlite3_stmt* delete_ = nullptr;
  mutable std::recursive_mutex mutex_;
  std::chrono::milliseconds lockWait_;
  BatchState batch_ = BatchState::None;
};

}  // namespace platform
