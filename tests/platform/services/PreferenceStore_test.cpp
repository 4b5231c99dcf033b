// The preference store: defaults, per-key types, exact key names, durability across restarts
// and crashes, and recovery from a damaged file.
#include "platform/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using stunt::test::TempDir;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir temp_;
  DataFolder folder_{temp_.Path()};
};

TEST_F(PreferenceStoreTest, MissingKeysReadAsTheCallersDefault) {
  PreferenceStore store(folder_);
  EXPECT_EQ(store.GetInt("SelectedBooster"), 0);
  EXPECT_EQ(store.GetInt("SelectedBooster", 10), 10);
  EXPECT_EQ(store.GetString("TIMED_UNLOCK_1"), "");
  EXPECT_EQ(store.GetString("TIMED_UNLOCK_1", "none"), "none");
  EXPECT_FALSE(store.HasKey("SelectedBooster"));
}

TEST_F(PreferenceStoreTest, EachKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
  PreferenceStore store(folder_);
  store.SetInt("RewardMoney", 500);
  EXPECT_TRUE(store.HasKey("RewardMoney"));
  EXPECT_EQ(store.GetInt("RewardMoney", 7), 500);
  EXPECT_EQ(store.GetString("RewardMoney", "dflt"), "dflt");

  store.SetString("TIMED_UNLOCK_", "-8584910992854775808");
  EXPECT_EQ(store.GetString("TIMED_UNLOCK_"), "-8584910992854775808");
  EXPECT_EQ(store.GetInt("TIMED_UNLOCK_", 3), 3);  // a text is never read as a number

  store.SetString("RewardMoney", "300");  // writing the other type replaces the value
  EXPECT_EQ(store.GetInt("RewardMoney", -1), -1);
  EXPECT_EQ(store.GetString("RewardMoney"), "300");
}

TEST_F(PreferenceStoreTest, KeyNamesAreExactAndCaseSensitive) {
  PreferenceStore store(folder_);
  store.SetInt("IsfirstTime", 1);             // the cooldown timers' flag
  EXPECT_FALSE(store.HasKey("IsFirsttime"));  // the consent answer
  EXPECT_EQ(store.GetInt("IsFirsttime"), 0);
  store.SetInt("IsFirsttime", 2);
  EXPECT_EQ(store.GetInt("IsfirstTime"), 1);
  EXPECT_EQ(store.GetInt("IsFirsttime"), 2);
  EXPECT_FALSE(store.HasKey("isfirsttime"));
  store.SetInt("KTM RC 125", 1);  // spaces are part of the name
  EXPECT_FALSE(store.HasKey("KTMRC125"));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
  PreferenceStore store(folder_);
  store.SetInt("BRC1", 3);
  store.SetString("TIMED_UNLOCK_2", "x");
  store.DeleteKey("BRC1");
  EXPECT_FALSE(store.HasKey("BRC1"));
  EXPECT_EQ(store.GetInt("BRC1", 9), 9);
  store.DeleteKey("never-written");
  EXPECT_TRUE(store.HasKey("TIMED_UNLOCK_2"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("TIMED_UNLOCK_2"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
  const std::string hostile = "x'); DROP TABLE preferences; --";
  {
    PreferenceStore store(folder_);
    store.SetInt("Popupshow", 1);
    store.SetInt("Low", INT_MIN);
    store.SetInt("High", INT_MAX);
    store.SetString("Empty", "");
    store.SetString("Text", "caf\xc3\xa9 \"quoted\"\n");
    store.SetInt(hostile, 4);
    store.SetString("Gone", "soon");
    store.DeleteKey("Gone");
    store.SetInt("Popupshow", 2);
  }
  PreferenceStore store(folder_);
  EXPECT_EQ(store.GetInt("Popupshow"), 2);
  EXPECT_EQ(store.GetInt("Low"), INT_MIN);
  EXPECT_EQ(store.GetInt("High"), INT_MAX);
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Empty", "default"), "");
  EXPECT_EQ(store.GetString("Text"), "caf\xc3\xa9 \"quoted\"\n");
  EXPECT_EQ(store.GetInt(hostile), 4);  // a key is data, never SQL
  EXPECT_FALSE(store.HasKey("Gone"));
}

TEST_F(PreferenceStoreTest, AWriteIsDurableBeforeTheProcessDies) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore store(folder_);
    store.SetInt("UNLOCK_STATUS_", 2);
    store.SetString("TIMED_UNLOCK_", "-8584910992854775808");
    raise(SIGKILL);  // no destructor, no checkpoint, no close
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  PreferenceStore store(folder_);
  EXPECT_EQ(store.GetInt("UNLOCK_STATUS_"), 2);
  EXPECT_EQ(store.GetString("TIMED_UNLOCK_"), "-8584910992854775808");
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(PreferenceStoreTest, AGarbageFileIsSetAsideAndRebuiltEmptyWithOneWarning) {
  {
    PreferenceStore store(folder_);
    store.SetInt("RateUs", 1);
    ASSERT_FALSE(store.Path().empty());
  }
  const std::filesystem::path file = *folder_.PathOf("preferences.sqlite3");
  {
    std::ofstream garbage(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>((i * 131 + 7) & 0xFF));
  }
  const std::string garbage = Bytes(file);
  LogCapture log;
  {
    PreferenceStore store(folder_);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(store.HasKey("RateUs"));
    EXPECT_EQ(store.Path(), file);  // rebuilt in place, not moved to memory
    store.SetInt("RateUs", 3);
  }
  EXPECT_EQ(Bytes(file.string() + ".damaged"), garbage) << "the old file is kept aside";
  PreferenceStore reopened(folder_);
  EXPECT_EQ(reopened.GetInt("RateUs"), 3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A database of another program that holds a "preferences" table of its own is not a store:
// it is set aside like garbage, and the rebuilt store keeps texts as texts across a reopen.
TEST_F(PreferenceStoreTest, TablesOfAnotherProgramAreSetAsideAndTheStoreWorks) {
  const char* foreignSchemas[] = {
      // a column that turns a text of digits into a number
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
      "value INTEGER NOT NULL) WITHOUT ROWID",
      // keys that ignore case
      "CREATE TABLE preferences (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, "
      "kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
      // the right table, and a trigger that throws every write away
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
      "value NOT NULL) WITHOUT ROWID; CREATE TRIGGER wipe AFTER INSERT ON preferences "
      "BEGIN DELETE FROM preferences; END",
      // a view in the place of the table
      "CREATE TABLE other (a); CREATE VIEW preferences AS SELECT a AS key, a AS kind, "
      "a AS value FROM other",
  };
  const std::filesystem::path file = temp_.Path() / "preferences.sqlite3";
  for (const char* schema : foreignSchemas) {
    SCOPED_TRACE(schema);
    for (const char* suffix : {"", "-wal", "-shm", ".damaged", ".damaged-wal"}) {
      std::filesystem::remove(file.string() + suffix);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    {
      PreferenceStore store(folder_);
      EXPECT_EQ(log.Count(LogLevel::Warning), 1);
      EXPECT_EQ(store.Path(), file);
      store.SetString("TIMED_UNLOCK_1", "5249078208000000000");
      store.SetString("timed_unlock_1", "other");
    }
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")) << "the old file is kept";
    PreferenceStore reopened(folder_);
    EXPECT_EQ(reopened.GetString("TIMED_UNLOCK_1"), "5249078208000000000");
    EXPECT_EQ(reopened.GetString("timed_unlock_1"), "other");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a store of ours opens without a warning";
  }
}

// A store that cannot be opened for another reason than its content (here its journal cannot
// be opened; a full disk or an I/O error look the same) is never replaced: the run keeps
// its changes in memory and the next start finds every old key.
TEST_F(PreferenceStoreTest, AnOpenFailureThatIsNotDamageKeepsTheFile) {
  {
    PreferenceStore store(folder_);
    store.SetInt("IsFirsttime", 1);
    store.SetInt("Unlockedbooster3", 1);
  }
  const std::filesystem::path file = *folder_.PathOf("preferences.sqlite3");
  const std::string before = Bytes(file);
  const std::filesystem::path index = file.string() + "-wal";
  std::filesystem::remove(index);
  ASSERT_TRUE(std::filesystem::create_directory(index));
  {
    LogCapture log;
    PreferenceStore store(folder_);
    EXPECT_GE(log.Count("keeping the file as it is"), 1);
    EXPECT_EQ(log.Count("setting it aside"), 0);
    EXPECT_TRUE(store.Path().empty());
    store.SetInt("RateUs", 1);
    EXPECT_EQ(store.GetInt("RateUs"), 1);
  }
  EXPECT_EQ(Bytes(file), before);
  std::filesystem::remove(index);
  PreferenceStore next(folder_);
  EXPECT_EQ(next.GetInt("IsFirsttime"), 1);
  EXPECT_EQ(next.GetInt("Unlockedbooster3"), 1);
}

TEST_F(PreferenceStoreTest, AFolderThatStoppedWritingIsReadAndNeverWritten) {
  {
    PreferenceStore store(folder_);
    store.SetInt("BRC2", 4);
  }
  const std::filesystem::path file = *folder_.PathOf("preferences.sqlite3");
  const std::string before = Bytes(file);
  DataFolder second(temp_.Path());
  second.StopWriting("another copy of the game is using this data folder");
  {
    PreferenceStore store(second);
    EXPECT_EQ(store.GetInt("BRC2"), 4);
    store.SetInt("BRC2", 5);
    EXPECT_EQ(store.GetInt("BRC2"), 5);
  }
  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(PreferenceStore(folder_).GetInt("BRC2"), 4);
}

TEST_F(PreferenceStoreTest, TheStoreAndItsJournalFilesAreOwnerOnly) {
  PreferenceStore store(folder_);
  store.SetInt("Popupshow", 1);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(stunt::test::FileModeOf(store.Path().string() + suffix), 0600u) << suffix;
  }
}

TEST_F(PreferenceStoreTest, AFirstStartCreatesTheStoreWithoutWarnings) {
  LogCapture log;
  PreferenceStore store(folder_);
  EXPECT_TRUE(std::filesystem::exists(store.Path()));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count("Preference store created"), 1);
}

TEST_F(PreferenceStoreTest, AnUnusableFolderFallsBackToMemoryForTheRun) {
  // A plain file where the folder should be: nothing can be created inside it.
  const std::filesystem::path blocked = temp_.Path() / "blocked";
  std::ofstream(blocked) << "not a folder";
  LogCapture log;
  PreferenceStore store{DataFolder(blocked)};
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(store.Path().empty());
  store.SetInt("Video", 2);
  EXPECT_EQ(store.GetInt("Video"), 2);
}

TEST_F(PreferenceStoreTest, SaveFoldsTheJournalIntoTheFile) {
  PreferenceStore store(folder_);
  store.SetInt("levelcompletecount", 4);
  store.Save();
  // After the checkpoint the main file alone holds the value.
  const std::filesystem::path copy = temp_.Path() / "copy";
  std::filesystem::create_directory(copy);
  std::filesystem::copy_file(store.Path(), copy / "preferences.sqlite3");
  PreferenceStore fromCopy{DataFolder(copy)};
  EXPECT_EQ(fromCopy.GetInt("levelcompletecount"), 4);
}

}  // namespace
}  // namespace platform
