// PreferenceStore: the game's small named integers and texts (flags, counters, cooldown end
// times), kept in SQLite in the data folder and durable as soon as each write returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DataFolder;

/// Keys are exact, case-sensitive texts ("IsfirstTime" and "IsFirsttime" are two keys). Each
/// key holds one integer or one text; writing the other type replaces it. Reading a key that
/// is missing, or that holds the other type, gives the caller's default. Every write is its own
/// committed transaction (WAL journal, full sync), so it survives a crash right after; reads
/// come from a copy in memory and do not allocate (GetInt) or touch the disk. Keys and values
/// reach SQL only as bound parameters. Main thread only.
class PreferenceStore {
 public:
  /// Opens `fileName` in the folder, creating it (mode 0600) when missing. A file that is not a
  /// store (garbage bytes, a damaged page, another program's tables) is set aside as
  /// "<file>.damaged" and replaced by an empty store, with one warning. Any other failure (a
  /// full disk, an I/O error, no access) and a folder that has stopped writing keep the file
  /// as it is: what can be read of it is loaded and the store lives in memory for this run.
  explicit PreferenceStore(const DataFolder& folder,
                           std::string_view fileName = "preferences.sqlite3");
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes are durable already; this folds the journal into the main file (a checkpoint),
  /// for callers that flush at a quiet moment.
  void Save();

  /// The store file; empty when the store fell back to memory.
  const std::filesystem::path& Path() const { return path_; }

 private:
  using Value = std::variant<int32_t, std::string>;

  bool Open(const std::filesystem::path& file, std::string& error, bool readOnly = false);
  bool LoadAll(std::string& error);
  void Close();
  void Rebuild(const std::string& reason);
  // Loads what can be read of the file without writing to it, then runs from memory.
  void KeepFileAndRunInMemory(const std::string& reason);
  // Runs one prepared write with the given bindings; on a damaged file rebuilds and retries
  // once (the memory copy is then written back whole).
  void Write(sqlite3_stmt* statement, std::string_view key, const Value* value);
  bool Step(sqlite3_stmt* statement, std::string_view key, const Value* value);
  void WriteBackAll();

  std::filesystem::path path_;
  // The primary SQLite result code of the last failed Open or LoadAll.
  int failure_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
