// PreferenceStore: SQLite storage with a memory copy for reads.
#include "platform/services/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Keeps preferences in a map that answers the reads and in an SQLite table that makes changes
// last. Opening checks the file, compares its schema and prepares the write statements; LoadAll
// then fills the map. Setters and deletes change the map first and then go through Write, so after
// damage the map can refill a rebuilt file. A file that is not a store is set aside, while other
// failures leave it alone and switch to an in-memory database, marked by an empty path_. These two
// words are the row tags that tell LoadAll which type a value must have.
constexpr const char* kKindInt = "int";
constexpr const char* kKindText = "text";

// Runs a statement that needs no parameters; the first column of its first row (if any) goes
// to `firstValue`.
bool Exec(sqlite3* db, const char* sql, std::string& error, std::string* firstValue = nullptr) {
  char* message = nullptr;
  auto callback = [](void* target, int columns, char** values, char**) -> int {
    auto* out = static_cast<std::string*>(target);
    // Only the first non-empty result is kept; later rows are still visited but ignored. A null
    // target suits statements whose rows do not matter.
    if (out != nullptr && out->empty() && columns > 0 && values[0] != nullptr) *out = values[0];
    return 0;
  };
  const int code = sqlite3_exec(db, sql, callback, firstValue, &message);
  if (code == SQLITE_OK) return true;
  error = message != nullptr ? message : sqlite3_errstr(code);
  // SQLite allocates the message, so it must be released here after being copied; freeing null
  // does nothing.
  sqlite3_free(message);
  return false;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";

// Every table, index, view and trigger of a database, as one text.
std::string SchemaText(sqlite3* db) {
  std::string schema, error;
  Exec(db,
       "SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), ';') FROM "
       "(SELECT type, name, sql FROM sqlite_schema ORDER BY type, name)",
       error, &schema);
  return schema;
}

// The schema a store of ours has: exactly the one table, as this build makes it.
const std::string& StoreSchema() {
  // Built once by running the same CREATE statement in a scratch database, so the expected text is
  // in the form this SQLite library itself records.
  static const std::string schema = [] {
    sqlite3* db = nullptr;
    std::string error, text;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        Exec(db, kCreateTable, error)) {
      text = SchemaText(db);
    }
    // Runs after a failed open too, since SQLite may hand out a handle even then.
    sqlite3_close(db);
    return text;
  }();
  return schema;
}

// Appended to the store's path, these cover the database and the side files SQLite names after it:
// write-ahead log, shared-memory index and rollback journal.
constexpr const char* kStoreSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Sets a damaged store (and its journal) aside under "<file>.damaged", replacing an older one,
// so nothing is deleted that a player or a tool could still recover.
void SetStoreFilesAside(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : kStoreSuffixes) {
    const fs::path from(file.string() + suffix);
    if (!fs::exists(from, ec)) continue;
    // The suffix stays last, so "p.sqlite3-wal" becomes "p.sqlite3.damaged-wal" and SQLite still
    // finds the log when the damaged file is opened.
    const fs::path to(file.string() + ".damaged" + suffix);
    if (std::string_view(suffix) == "-shm") {
      fs::remove(from, ec);  // only an index of the journal, rebuilt from it
    } else if (::rename(from.c_str(), to.c_str()) == 0) {
      Log::Info("Preference store: kept the damaged file as ", to.string());
    }
  }
}

// The store and the files SQLite makes beside it take the main file's mode, so the main file
// is made 0600 before SQLite opens it; files of older builds lose group and other access.
void MakeStoreFilesPrivate(const fs::path& file) {
  // The mode applies only to a file created here, and without O_TRUNC existing content stays. Call
  // this only while the store is closed: closing any descriptor of a file drops the process's
  // POSIX locks on it, including those SQLite holds.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  for (const char* suffix : kStoreSuffixes) {
    const std::string name = file.string() + suffix;
    struct stat info {};
    // The mask picks the group and other bits: 0644 & 077 is 044, so the mode is changed, while
    // 0600 & 077 is 0 and the file is left alone.
    if (::stat(name.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
      ::chmod(name.c_str(), 0600);
    }
  }
}

// Expects a primary result code; extended codes must be masked with 0xFF first. The answer decides
// between replacing the file and keeping it.
bool IsNotAStore(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

PreferenceStore::PreferenceStore(const DataFolder& folder, std::string_view fileName) {
  std::string error;
  // A folder that must not be written is only checked for existence, not created.
  const bool folderUsable =
      folder.ReadOnlyReason().empty() ? folder.EnsureExists() : fs::is_directory(folder.Root());
  std::optional<fs::path> file = folderUsable ? folder.PathOf(fileName) : std::nullopt;
  if (!file) {
    Log::Error("Preference store: no usable file in ", folder.Root().string(),
               "; preferences last only for this run");
    // path_ is still empty here, which keeps Write from ever trying to rebuild a file.
    Open({}, error);
    return;
  }
  path_ = *file;
  if (!folder.ReadOnlyReason().empty()) {
    KeepFileAndRunInMemory(folder.ReadOnlyReason());
    return;
  }
  std::error_code ec;
  // Must be asked before MakeStoreFilesPrivate, which creates a missing file.
  const bool existed = fs::exists(path_, ec);
  MakeStoreFilesPrivate(path_);
  if (Open(path_, error) && LoadAll(error)) {
    if (!existed) Log::Info("Preference store created at ", path_.string());
    return;
  }
  // LoadAll may have stored some rows before it failed; they must not mix with an empty store or a
  // second read.
  values_.clear();
  if (IsNotAStore(failure_)) {
    Rebuild(error);
  } else {
    KeepFileAndRunInMemory(error);
  }
}

PreferenceStore::~PreferenceStore() {
  Close();
}

bool PreferenceStore::Open(const fs::path& file, std::string& error, bool readOnly) {
  // Lets the same object be reopened on another file without leaking the earlier connection and
  // its statements.
  Close();
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  auto fail = [&](int failure) {
    // The low byte is the primary code: the extended code 267 & 0xFF gives 11, SQLITE_CORRUPT.
    // Callers fill in the error text before this runs, because Close destroys the connection that
    // holds it.
    failure_ = failure & 0xFF;
    Close();
    return false;
  };
  if (code != SQLITE_OK) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return fail(code);
  }
  // From here on errors carry extended codes, which is why they are masked before being stored or
  // compared.
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the game on the same folder holds the lock only for one short write.
  sqlite3_busy_timeout(db_, 2000);
  // Everything below may write to the file or prepares writes, so a read-only connection stops
  // here with its write statements null. LoadAll prepares its own query and still works.
  if (readOnly) return true;
  std::string check;
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error) ||
      !Exec(db_, "PRAGMA synchronous=FULL", error) ||
      !Exec(db_, "PRAGMA quick_check", error, &check)) {
    return fail(sqlite3_errcode(db_));
  }
  // quick_check answers "ok" or lists problems, of which Exec has kept the first.
  if (check != "ok") {
    error = "damaged: " + check;
    return fail(SQLITE_CORRUPT);
  }
  // Comes before the schema comparison so that a new, empty file gets its table and passes.
  if (!Exec(db_, kCreateTable, error)) return fail(sqlite3_errcode(db_));
  // A file made by something else may hold a "preferences" table of another shape (a column
  // that turns texts into numbers, a trigger, a view): it is a database, but not a store.
  if (SchemaText(db_) != StoreSchema()) {
    error = "tables of another program";
    // Reported as "not a database" so that IsNotAStore sends the constructor to Rebuild.
    return fail(SQLITE_NOTADB);
  }
  struct {
    const char* sql;
    sqlite3_stmt** statement;
  } statements[] = {
      {"INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
       &upsert_},
      {"DELETE FROM preferences WHERE key = ?1", &delete_},
      {"DELETE FROM preferences", &deleteAll_},
  };
  // Each statement is written straight into its member, so if a later one fails, Close finalizes
  // those already prepared.
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return fail(sqlite3_errcode(db_));
    }
  }
  return true;
}

bool PreferenceStore::LoadAll(std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &select, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    failure_ = sqlite3_errcode(db_) & 0xFF;
    Close();
    return false;
  }
  int code = SQLITE_OK;
  int skipped = 0;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps any
    // zero bytes inside the key.
    const std::string key(keyText != nullptr ? keyText : "",
                          static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const std::string_view kind = kindText != nullptr ? kindText : "";
    const int type = sqlite3_column_type(select, 2);
    // Tag and storage type must agree. A mismatch, or an integer outside 32 bits such as
    // 2147483648, falls through to the skipped count; the row stays in the table.
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 2);
      if (value >= INT32_MIN && value <= INT32_MAX) {
        values_[key] = static_cast<int32_t>(value);
        continue;
      }
    } else if (kind == kKindText && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      values_[key] = std::string(text != nullptr ? text : "",
                                 static_cast<size_t>(sqlite3_column_bytes(select, 2)));
      continue;
    }
    ++skipped;
  }
  // Must precede Close: sqlite3_close refuses to close a connection that still has an unfinalized
  // statement.
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    failure_ = sqlite3_errcode(db_) & 0xFF;
    Close();
    return false;
  }
  if (skipped > 0) Log::Warning("Preference store: ignored ", skipped, " entries of unknown form");
  return true;
}

// Can be called repeatedly, as finalizing null does nothing. It leaves path_, values_ and failure_
// alone, which Rebuild and its callers rely on.
void PreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void PreferenceStore::Rebuild(const std::string& reason) {
  Log::Warning("Preference store ", path_.string(), " is not a store (", reason,
               "); setting it aside and starting again with an empty store");
  // The connection must be gone before its files are renamed, or it would go on using the moved
  // ones.
  Close();
  SetStoreFilesAside(path_);
  MakeStoreFilesPrivate(path_);
  std::string error;
  // values_ is not touched: the constructor has emptied it, and Write needs it to refill the new
  // file.
  if (Open(path_, error)) return;
  Log::Error("Preference store: cannot create ", path_.string(), " (", error,
             "); preferences last only for this run");
  path_.clear();
  Open({}, error);
}

void PreferenceStore::KeepFileAndRunInMemory(const std::string& reason) {
  std::string error;
  std::error_code ec;
  // A read that breaks off halfway counts as no read, so its partial rows are dropped.
  if (fs::exists(path_, ec) && !(Open(path_, error, true) && LoadAll(error))) values_.clear();
  Log::Error("Preference store ", path_.string(), ": ", reason, "; keeping the file as it is (",
             values_.size(), " preferences read) and keeping changes only for this run");
  path_.clear();
  // Replaces the read-only connection, so later writes succeed against memory and do not reach the
  // kept file.
  Open({}, error);
}

bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view key, const Value* value) {
  if (db_ == nullptr || statement == nullptr) return false;
  // The statements are reused, and a new binding is only accepted after a reset. Clearing also
  // drops pointers to the previous call's texts.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (statement != deleteAll_) {
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying; they outlive the step
    // below. The explicit length is needed because a string_view need not end in a zero byte.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  if (value != nullptr) {
    if (const auto* number = std::get_if<int32_t>(value)) {
      sqlite3_bind_text(statement, 2, kKindInt, -1, SQLITE_STATIC);
      sqlite3_bind_int(statement, 3, *number);
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_text(statement, 2, kKindText, -1, SQLITE_STATIC);
      sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }
  const int code = sqlite3_step(statement);
  // Resetting at once ends the statement, so it does not hold its transaction or locks open until
  // the next use.
  sqlite3_reset(statement);
  return code == SQLITE_DONE;
}

void PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key, const Value* value) {
  if (Step(statement, key, value)) return;
  const int code = db_ != nullptr ? sqlite3_errcode(db_) & 0xFF : SQLITE_ERROR;
  const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "store closed";
  // The empty-path test limits rebuilding to real files; a store in memory only logs the failure.
  if ((code == SQLITE_CORRUPT || code == SQLITE_NOTADB) && !path_.empty()) {
    // The file was damaged under us: start a fresh file from what this run knows.
    Rebuild(message);
    // Rebuild has finalized the statement passed in, so it must not be used again. Writing the map
    // back includes the current change, because callers update values_ first; a deleted key is
    // simply absent.
    WriteBackAll();
    return;
  }
  // The change stays in values_, so this run still sees it although it was not stored.
  Log::Error("Preference store: cannot write \"", key, "\": ", message);
}

void PreferenceStore::WriteBackAll() {
  std::string error;
  // One transaction makes the refill all or nothing and avoids a disk sync for each entry.
  if (db_ == nullptr || !Exec(db_, "BEGIN", error)) return;
  bool ok = true;
  // After the first failure the short circuit skips the remaining steps.
  for (const auto& [key, value] : values_) ok = ok && Step(upsert_, key, &value);
  if (!ok || !Exec(db_, "COMMIT", error)) {
    Exec(db_, "ROLLBACK", error);
    Log::Error("Preference store: cannot write the preferences back: ", sqlite3_errmsg(db_));
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // get_if gives null when the key holds a text, which leads to the default.
  const auto* number = std::get_if<int32_t>(&found->second);
  return number != nullptr ? *number : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  // The map's transparent comparison looks up the string_view directly, so a key string is built
  // only for a new entry.
  auto found = values_.find(key);
  if (found == values_.end()) found = values_.emplace(std::string(key), Value()).first;
  found->second = static_cast<int32_t>(value);
  // The pointer leads into the map's own node, so a text value stays alive while SQLite reads it
  // uncopied.
  Write(upsert_, key, &found->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  }
  return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto found = values_.find(key);
  if (found == values_.end()) found = values_.emplace(std::string(key), Value()).first;
  found->second = std::string(value);
  Write(upsert_, key, &found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // An unknown key costs no disk write.
  if (found == values_.end()) return;
  values_.erase(found);
  Write(delete_, key, nullptr);
}

void PreferenceStore::DeleteAll() {
  // Emptied before the write, so if damage forces a rebuild, nothing is written back.
  values_.clear();
  Write(deleteAll_, {}, nullptr);
}

void PreferenceStore::Save() {
  if (db_ == nullptr) return;
  // A passive checkpoint copies what it can without waiting for other connections, so a busy
  // result is not worth a warning: the changes remain in the log.
  const int code =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (code != SQLITE_OK && code != SQLITE_BUSY)
    Log::Warning("Preference store: checkpoint failed: ", sqlite3_errmsg(db_));
}

}  // namespace platform
