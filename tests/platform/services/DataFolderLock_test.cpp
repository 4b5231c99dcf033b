// One copy of the game writes to a data folder at a time: the second copy on a folder reads but
// never writes, writers never share a temporary, leftovers of killed writes are cleared, and the
// folder and its files are private to the player.
#include "platform/services/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Services.h"
#include "support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using stunt::test::TempDir;

// Two DataFolder objects on one path stand in for two running copies, so the lock must tell
// holders apart even inside one process. Order decides the winner: firstLock is built before
// secondLock and stays alive to the end of the test.
TEST(DataFolderLock, ASecondCopyOnTheFolderReadsButNeverWrites) {
  TempDir temp;
  DataFolder first(temp.Path());
  const DataFolderLock firstLock(first);
  ASSERT_TRUE(firstLock.Held());
  ASSERT_TRUE(first.Write("SavedGame.json", "first"));

  LogCapture log;
  DataFolder second(temp.Path());
  const DataFolderLock secondLock(second);
  EXPECT_FALSE(secondLock.Held());
  // The second folder turns read-only because building secondLock on it failed to get the lock.
  // The reason is kept on the DataFolder, so code that holds only the folder can still tell why
  // its writes are refused.
  EXPECT_EQ(second.ReadOnlyReason(), "another copy of the game is using this data folder");
  EXPECT_EQ(second.Read("SavedGame.json"), "first");
  EXPECT_FALSE(second.Write("SavedGame.json", "second"));
  EXPECT_FALSE(second.Delete("SavedGame.json"));
  EXPECT_EQ(first.Read("SavedGame.json"), "first");
  // The refused Write and the refused Delete both log under this wording, hence at least two.
  EXPECT_GE(log.Count("not writing SavedGame.json"), 2);
  // Append is exempt from the read-only state, unlike Write and Delete.
  EXPECT_TRUE(second.Append("analytics.jsonl", "{}\n")) << "appends cannot tear each other";
}

TEST(DataFolderLock, TheLockGoesWithItsHolderAndServicesTakeIt) {
  TempDir temp;
  {
    const auto first = Services::ForTests(temp.Path());
    EXPECT_TRUE(first->folderLock.Held());
    // Losing the lock does not stop Services from being made. The loss shows only in folderLock
    // and in the folder's read-only reason.
    const auto second = Services::ForTests(temp.Path());
    EXPECT_FALSE(second->folderLock.Held());
    EXPECT_FALSE(second->dataFolder.ReadOnlyReason().empty());
  }
  // Both earlier objects ended with the inner scope, which released the lock, so this one can take
  // it.
  const auto next = Services::ForTests(temp.Path());
  EXPECT_TRUE(next->folderLock.Held()) << "the next launch writes again";
  EXPECT_TRUE(next->dataFolder.ReadOnlyReason().empty());
}

TEST(DataFolderLock, LeftoverTemporariesGoAndTheFixedOldNameBlocksNothing) {
  TempDir temp;
  // These files are put in place before the lock is built, because taking the lock is what clears
  // leftovers. The temporary names cover the form with a random middle part and the form without
  // one.
  temp.Write("SavedGame.json", "kept");
  temp.Write(".SavedGame.json.tmp", "torn");
  temp.Write(".SavedGame.json.Ab12Cd.tmp", "torn");
  temp.Write(".preferences.sqlite3.x1y2z3.tmp", "torn");
  DataFolder folder(temp.Path());
  const DataFolderLock lock(folder);
  EXPECT_FALSE(fs::exists(temp.Path() / ".SavedGame.json.tmp"));
  EXPECT_FALSE(fs::exists(temp.Path() / ".SavedGame.json.Ab12Cd.tmp"));
  EXPECT_FALSE(fs::exists(temp.Path() / ".preferences.sqlite3.x1y2z3.tmp"));
  EXPECT_EQ(folder.Read("SavedGame.json"), "kept");

  // Whatever sits at the name older builds always wrote through, a write has its own.
  ASSERT_TRUE(fs::create_directory(temp.Path() / ".SavedGame.json.tmp"));
  // A directory at that name could not be opened as a file, so this write succeeds only if its
  // temporary is called something else.
  EXPECT_TRUE(folder.Write("SavedGame.json", "new"));
  EXPECT_EQ(folder.Read("SavedGame.json"), "new");
}

TEST(DataFolderLock, TheFolderAndItsFilesArePrivate) {
  TempDir temp;
  const fs::path root = temp.Path() / "given";
  ASSERT_TRUE(fs::create_directory(root));
  // The mode is set explicitly because the umask affects what create_directory gives. Starting
  // from 0755 shows that a folder which already exists is tightened too.
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  DataFolder folder(root);
  const DataFolderLock lock(folder);
  EXPECT_EQ(stunt::test::FileModeOf(root), 0700u) << "an existing folder given with --data-dir";
  EXPECT_EQ(stunt::test::FileModeOf(root / DataFolderLock::kFileName), 0600u);
  ASSERT_TRUE(folder.Write("SavedGame.json", "{}"));
  EXPECT_EQ(stunt::test::FileModeOf(root / "SavedGame.json"), 0600u);
}

TEST(DataFolderLock, AFolderThatCannotBeMadeStopsWritingAndFilesItCannotReachAreNotMissing) {
  TempDir temp;
  temp.Write("file", "x");
  LogCapture log;
  // The parent "file" is a regular file, so no directory can be made below it.
  DataFolder folder(temp.Path() / "file" / "stuntdrive");
  const DataFolderLock lock(folder);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(folder.ReadOnlyReason(), "the data folder cannot be created or used");
  // Unreachable is kept apart from Missing: Missing says there is no such file, while here nothing
  // can be known about it.
  EXPECT_EQ(folder.State("SavedGame.json"), DataFolder::FileState::Unreachable);

  // A root that does not exist yet counts as Missing, not Unreachable, since Write can still
  // create it.
  DataFolder fresh(temp.Path() / "new");
  EXPECT_EQ(fresh.State("SavedGame.json"), DataFolder::FileState::Missing);
  ASSERT_TRUE(fresh.Write("SavedGame.json", "{}"));
  EXPECT_EQ(fresh.State("SavedGame.json"), DataFolder::FileState::Present);
}

}  // namespace
}  // namespace platform
