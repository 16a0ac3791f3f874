/*
 * Keeps typed values in one SQLite table, reached through three statements that are compiled on
 * first use and then reused. Each public call locks the recursive mutex, prepares its statement,
 * binds it and steps it, reads through Seek and single-key writes through Run. A Batch holds that
 * same mutex and a transaction, while batch_ tells the writes whether they may still proceed.
 */
#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace platform {

namespace {

// The value column has no declared type, so SQLite keeps integers, reals and texts as they are
// bound. With key as primary key, writing a key again replaces both its kind and its value.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

// The key is parameter 1 in all three statements. Its length is passed because a string_view need
// not end in a zero, and SQLITE_TRANSIENT makes SQLite take its own copy.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

struct Finalizer {
  void operator()(sqlite3_stmt*& s) const {
    sqlite3_finalize(s);
    s = nullptr;
  }
};

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), lockWait_(lockWait) {
  Open();
}

KeyValueStore::~KeyValueStore() { Close(); }

// Statements go first, since sqlite3_close refuses a connection that still has some. Nulling the
// pointers lets Prepare compile them anew on the next connection.
void KeyValueStore::Close() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) Finalizer{}(*s);
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool KeyValueStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  engine::Debug::LogError(std::string("Key-value store: ") + (message ? message : sqlite3_errmsg(db_)) + " (" + sql + ")");
  sqlite3_free(message);
  return false;
}

// A failed open usually still yields a handle, which supplies the error text and must be closed by
// the caller before another attempt.
bool KeyValueStore::TryOpen(std::string& error) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    return false;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));
  // WAL with full sync: a commit has reached the disk when it returns.
  const char* setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  // A sound file gives the single row "ok"; otherwise the rows describe the damage and are joined
  // here. A check that cannot run leaves the text empty, which also counts as failure.
  std::string check;
  sqlite3_exec(
      db_, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &check, nullptr);
  if (check != "ok") {
    error = "integrity check failed: " + check;
    return false;
  }
  return true;
}

void KeyValueStore::Open() {
  std::error_code ec;
  // The error code overload does not throw; if the folder is still missing, opening fails and is
  // logged.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  std::string error;
  if (TryOpen(error)) return;
  Close();
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  // At second 1000, "keyvalue.sqlite" would become "keyvalue.sqlite.corrupt-1000".
  const std::filesystem::path aside = path_.string() + ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(path_, aside, ec);
  // SQLite finds these side files by the database's name, so old ones must not lie beside the
  // fresh file.
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix, ec);
  engine::Debug::LogError("Key-value store '" + path_.string() + "' is unreadable (" + error + "); moved it to '" +
                          aside.string() + "' and started a fresh store");
  if (!TryOpen(error)) {
    engine::Debug::LogError("Key-value store '" + path_.string() + "' cannot be created: " + error);
  }
}

// Returns null when there is no connection or the SQL does not compile. A reused statement is
// reset first, as SQLite rejects bindings on one that is still mid-step.
sqlite3_stmt* KeyValueStore::Prepare(sqlite3_stmt*& cached, const char* sql) const {
  if (!cached && db_) sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr);
  if (cached) {
    sqlite3_reset(cached);
    sqlite3_clear_bindings(cached);
  }
  return cached;
}

bool KeyValueStore::Run(sqlite3_stmt* statement, std::string_view what) {
  // A failed statement may have ended the transaction, and a later write would then be stored on
  // its own.
  if (batch_ == BatchState::Failed) return false;
  if (!statement) {
    engine::Debug::LogError("Key-value store: cannot " + std::string(what) + " (store not open)");
    if (batch_ == BatchState::Open) batch_ = BatchState::Failed;
    return false;
  }
  const int rc = sqlite3_step(statement);
  // The reset returns the step's error again, so sqlite3_errmsg below still describes it.
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE) return true;
  engine::Debug::LogError("Key-value store: cannot " + std::string(what) + ": " + sqlite3_errmsg(db_));
  if (batch_ == BatchState::Open) batch_ = BatchState::Failed;
  return false;
}

// After SetInt("a", 5), GetString("a", "x") finds kind 1 where it wants 3 and returns "x". The
// caller reads the column and then resets the statement.
bool KeyValueStore::Seek(sqlite3_stmt* statement, std::string_view key, Kind kind) const {
  if (!statement) return false;
  BindKey(statement, key);
  return sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == static_cast<int>(kind);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(select_, kSelect);
  const int value = Seek(s, key, Kind::Int) ? sqlite3_column_int(s, 1) : defaultValue;
  // An unreset SELECT would keep its read transaction open.
  if (s) sqlite3_reset(s);
  return value;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(select_, kSelect);
  const float value = Seek(s, key, Kind::Float) ? static_cast<float>(sqlite3_column_double(s, 1)) : defaultValue;
  if (s) sqlite3_reset(s);
  return value;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(select_, kSelect);
  std::string value(defaultValue);
  if (Seek(s, key, Kind::String)) {
    // The text is fetched before its byte count, so the count fits the UTF-8 form, and zeros
    // inside the text survive. A stored NULL reads as empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
  }
  if (s) sqlite3_reset(s);
  return value;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(select_, kSelect);
  if (!s) return false;
  BindKey(s, key);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  return found;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(upsert_, kUpsert);
  if (s) {
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(s, 3, value);
  }
  // Run is called even with a null statement, so that the failure is logged and fails an open
  // batch.
  return Run(s, "write '" + std::string(key) + "'");
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(upsert_, kUpsert);
  if (s) {
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
    // A finite float widens to double exactly, so GetFloat's cast gives the same number back.
    sqlite3_bind_double(s, 3, static_cast<double>(value));
  }
  return Run(s, "write '" + std::string(key) + "'");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(upsert_, kUpsert);
  if (s) {
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  return Run(s, "write '" + std::string(key) + "'");
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = Prepare(delete_, kDelete);
  if (s) BindKey(s, key);
  // Deleting an absent key also succeeds, since the statement completes without touching a row.
  return Run(s, "delete '" + std::string(key) + "'");
}

bool KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // Exec bypasses Run, so the batch rules are repeated here.
  if (batch_ == BatchState::Failed) return false;
  if (db_ && Exec("DELETE FROM entries")) return true;
  if (batch_ == BatchState::Open) batch_ = BatchState::Failed;
  return false;
}

bool KeyValueStore::EndBatch(bool commit) {
  const bool failed = batch_ != BatchState::Open;
  batch_ = BatchState::None;
  if (commit && !failed && Exec("COMMIT")) return true;
  // A failed statement may already have ended the transaction.
  if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  // Logged only when a commit was asked for; a batch abandoned without Commit rolls back silently.
  if (commit) engine::Debug::LogError("Key-value store: a batch of writes was not stored; the store is as it was before it");
  return false;
}

// The lock is held for the batch's whole life, so other threads' calls wait, while this thread can
// re-enter because the mutex is recursive.
KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store), lock_(store.mutex_) {
  if (store_.batch_ != BatchState::None) {
    joined_ = true;
    return;
  }
  // IMMEDIATE takes the write lock now, so waiting for another connection happens here and not at
  // the first write.
  const bool begun = store_.db_ && store_.Exec("BEGIN IMMEDIATE");
  store_.batch_ = begun ? BatchState::Open : BatchState::Failed;
}

bool KeyValueStore::Batch::Commit() {
  if (!open_) return false;
  open_ = false;
  if (joined_) return store_.batch_ == BatchState::Open;
  return store_.EndBatch(true);
}

KeyValueStore::Batch::~Batch() {
  // lock_ is released after this body, so the rollback still runs under the mutex.
  if (open_ && !joined_) store_.EndBatch(false);
}

namespace {
std::mutex defaultMutex;
std::unique_ptr<KeyValueStore>& DefaultStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

// A returned reference is valid until CloseDefault, or until a call that finds the folder changed
// and replaces the store.
KeyValueStore& KeyValueStore::Default() {
  std::lock_guard lock(defaultMutex);
  const auto path = engine::Application::persistentDataPath() / "keyvalue.sqlite";
  auto& store = DefaultStore();
  if (!store || store->path() != path) store = std::make_unique<KeyValueStore>(path);
  return *store;
}

void KeyValueStore::CloseDefault() {
  std::lock_guard lock(defaultMutex);
  DefaultStore().reset();
}

}  // namespace platform
