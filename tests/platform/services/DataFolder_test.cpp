// The data folder: names stay inside it, and an atomic write is never seen half done, even
// when the writing process is killed at any point.
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataFolderLock.h"
#include "support/KillAtRandom.h"
#include "support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using stunt::test::TempDir;

TEST(DataFolder, WholeFileReadWriteDeleteAndCreationOnDemand) {
  TempDir temp;
  DataFolder folder(temp.Path() / "nested" / "stuntdrive");
  EXPECT_FALSE(fs::exists(folder.Root()));
  EXPECT_FALSE(folder.Read("SavedGame.json").has_value());  // missing: no value, no error
  EXPECT_FALSE(folder.Exists("SavedGame.json"));

  ASSERT_TRUE(folder.Write("SavedGame.json", "{\n    \"Coins\": 1\n}"));
  EXPECT_TRUE(fs::is_directory(folder.Root()));
  EXPECT_EQ((fs::status(folder.Root()).permissions() & fs::perms::all), fs::perms::owner_all);
  EXPECT_EQ(folder.Read("SavedGame.json"), "{\n    \"Coins\": 1\n}");
  ASSERT_TRUE(folder.Write("SavedGame.json", ""));  // an empty file is still a file
  EXPECT_EQ(folder.Read("SavedGame.json"), "");
  ASSERT_TRUE(folder.Write("replays/first.json", "[]"));
  EXPECT_EQ(*folder.PathOf("replays/first.json"), folder.Root() / "replays" / "first.json");

  EXPECT_TRUE(folder.Delete("SavedGame.json"));
  EXPECT_FALSE(folder.Exists("SavedGame.json"));
  EXPECT_FALSE(folder.Delete("SavedGame.json"));
  // Only the files written are there: no temporary is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder.Root()))
    ++entries;
  EXPECT_EQ(entries, 2);  // replays/ and replays/first.json
}

TEST(DataFolder, NamesThatLeaveTheFolderAreRefusedAndLogged) {
  TempDir temp;
  DataFolder folder(temp.Path() / "data");
  ASSERT_TRUE(fs::create_directories(temp.Path() / "data"));
  const char* refused[] = {"", "../x", "..", "a/../../x", "/etc/passwd", "replays/", ".", "./"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(folder.PathOf(name).has_value());
    EXPECT_FALSE(folder.Write(name, "x"));
    EXPECT_FALSE(folder.Read(name).has_value());
    EXPECT_FALSE(folder.Delete(name));
    EXPECT_EQ(log.Count("not inside the folder"), 4);
  }
  EXPECT_FALSE(fs::exists(temp.Path() / "x"));
  // Climbing down and up again inside the folder is fine.
  EXPECT_EQ(*folder.PathOf("a/../b.json"), folder.Root() / "b.json");
  EXPECT_FALSE(folder.PathOf(std::string("a\0b", 3)).has_value());
}

TEST(DataFolder, DefaultRootFollowsXdgDataHome) {
  const char* xdg = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  const std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  const std::optional<std::string> savedHome =
      home ? std::optional<std::string>(home) : std::nullopt;

  setenv("XDG_DATA_HOME", "/srv/xdg", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/srv/xdg/stuntdrive"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // not absolute: not a base directory
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/player/.local/share/stuntdrive"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/player/.local/share/stuntdrive"));

  if (savedXdg) setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
  if (savedHome) {
    setenv("HOME", savedHome->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

// A child process rewrites the file in a loop with two large contents of different sizes and
// is killed at a random moment; the parent must always read one whole content or the other.
TEST(DataFolder, AtomicWriteSurvivesAWriterKilledAtAnyPoint) {
  TempDir temp;
  const DataFolder folder(temp.Path());
  const std::string oldContent(300 * 1024, 'o');
  const std::string newContent(200 * 1024 + 77, 'n');
  ASSERT_TRUE(folder.Write("SavedGame.json", oldContent));

  // Kill points are spread over about one and a half writes' time.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(folder.Write("probe.json", newContent));
  const auto perWrite = (std::chrono::steady_clock::now() - start) / 4;
  auto window = std::chrono::duration_cast<std::chrono::microseconds>(perWrite * 3 / 2) +
                std::chrono::microseconds(50);

  std::mt19937 rng(20240315);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 200; ++round) {
    const bool killed = stunt::test::KillAtRandom(
        [&] {
          for (long i = 0;; ++i)
            folder.Write("SavedGame.json", i % 2 == 0 ? newContent : oldContent);
        },
        window, rng);
    ASSERT_TRUE(killed) << "the writer stopped by itself in round " << round;

    const std::optional<std::string> content = folder.Read("SavedGame.json");
    ASSERT_TRUE(content.has_value()) << "round " << round;
    const bool isOld = *content == oldContent;
    const bool isNew = *content == newContent;
    ASSERT_TRUE(isOld || isNew) << "torn file of " << content->size() << " bytes in round "
                                << round;
    sawOld += isOld;
    sawNew += isNew;
    // On a busy machine the writes and the wake-up of this process take longer than they
    // did when measured: while either outcome is missing, spread the kill points over more
    // writes, where a kill lands after a new content as often as after an old one.
    if (round % 20 == 19 && (sawNew == 0 || sawOld == 0)) window *= 2;
  }
  // Both outcomes turn up, so the kills did land before and after renames.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  // The temporaries killed writers left behind go when the next copy takes the folder.
  DataFolder next(temp.Path());
  const DataFolderLock lock(next);
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(temp.Path()))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{".lock", "SavedGame.json", "probe.json"}));
}

TEST(DataFolder, BackgroundWritesRunOffTheCallerAndEveryLaterLookSeesThemInOrder) {
  TempDir temp;
  std::thread::id madeOn;
  {
    DataFolder folder(temp.Path() / "data");
    folder.WriteInBackground({"SavedGame.json", "replays/last.rpl"}, [&madeOn] {
      madeOn = std::this_thread::get_id();
      return std::string("first");
    });
    EXPECT_EQ(folder.Read("SavedGame.json"), "first") << "a read waits for the queued write";
    EXPECT_NE(madeOn, std::this_thread::get_id()) << "the bytes are made on the writer thread";
    EXPECT_EQ(folder.Read("replays/last.rpl"), "first") << "one content, every name";

    // More saves than the queue keeps in hand: the last one queued is the one on disk.
    for (int i = 0; i < 40; ++i)
      folder.WriteInBackground({"SavedGame.json"}, [i] { return std::to_string(i); });
    EXPECT_TRUE(folder.Exists("SavedGame.json"));
    EXPECT_EQ(folder.Read("SavedGame.json"), "39");
    // A write in the caller's thread is not overtaken by one queued before it.
    folder.WriteInBackground({"SavedGame.json"}, [] { return std::string("queued"); });
    ASSERT_TRUE(folder.Write("SavedGame.json", "at once"));
    EXPECT_EQ(folder.Read("SavedGame.json"), "at once");
    folder.WriteInBackground({"replays/last.rpl"}, [] { return std::string("gone?"); });
    EXPECT_TRUE(folder.Delete("replays/last.rpl"));
    EXPECT_FALSE(folder.Exists("replays/last.rpl")) << "the delete came after the write";
    // Appends too keep their order, whichever thread does them.
    folder.AppendInBackground("log/events.jsonl", "1\n");
    ASSERT_TRUE(folder.Append("log/events.jsonl", "2\n"));
    folder.AppendInBackground("log/events.jsonl", "3\n");
    EXPECT_EQ(folder.Read("log/events.jsonl"), "1\n2\n3\n");

    // A name that may not be written is refused at once, and its bytes are never made.
    folder.KeepUnchanged("SavedGame.json", "kept for the test");
    LogCapture log;
    bool made = false;
    folder.WriteInBackground({"SavedGame.json"}, [&made] {
      made = true;
      return std::string("refused");
    });
    EXPECT_EQ(log.Count("not writing SavedGame.json"), 1) << "the refusal is logged at once";
    folder.WaitForWrites();
    EXPECT_FALSE(made);
    EXPECT_EQ(folder.Read("SavedGame.json"), "at once");

    // The folder goes with a write still queued: it is written first.
    folder.WriteInBackground({"last.json"}, [] { return std::string("kept"); });
  }
  DataFolder next(temp.Path() / "data");
  EXPECT_EQ(next.Read("last.json"), "kept");
  int temporaries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(next.Root()))
    temporaries += entry.path().filename().string().ends_with(".tmp");
  EXPECT_EQ(temporaries, 0);
}

TEST(DataFolder, AForkedChildWritesInTheBackgroundWithAWriterOfItsOwn) {
  TempDir temp;
  DataFolder folder(temp.Path());
  folder.WriteInBackground({"parent.json"}, [] { return std::string("parent"); });
  // A fork while another thread is at work can hand the child a lock held mid-allocation, so
  // the parent lets its writer go idle first, as any code that forks must.
  folder.WaitForWrites();
  const int status = stunt::test::RunInChild([&folder] {
    // The parent's writer thread is not in the child; the child's writes still land.
    folder.WriteInBackground({"child.json"}, [] { return std::string("child"); });
    _exit(folder.Read("child.json") == "child" ? 0 : 1);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder.Read("parent.json"), "parent");
  EXPECT_EQ(folder.Read("child.json"), "child");
}

}  // namespace
}  // namespace platform
