// Nothing the player has earned is lost when the save cannot be read, the data folder cannot be
// used, another copy of the game holds the folder, or the disk is full; the screen says when
// progress will not be stored, and no log line claims what did not happen.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PersistenceTest.h"
#include "persistence/GameStartup.h"
#include "platform/services/DataFolderLock.h"
#include "support/KillAtRandom.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTamperLine = "Save file modification detected";
constexpr const char* kCreatedLine = "New Game Creation Successful";

class SaveFaultTest : public stunt::test::PersistenceTest {
 protected:
  fs::path SavePath() const { return DataPath() / VEX_SaveLoad::kFileName; }
  stunt::test::TempDir scratch;
};

TEST_F(SaveFaultTest, ASaveThatIsAFolderIsKeptAndTheScreenSaysProgressIsNotStored) {
  ASSERT_TRUE(fs::create_directory(SavePath()));
  std::ofstream(SavePath() / "inside") << "kept";
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kTamperLine));
  EXPECT_FALSE(log.Contains(kCreatedLine));
  EXPECT_EQ(Notice(), "Progress will not be stored: the save file cannot be read");
  ASSERT_NE(SaveData::Instance, nullptr);
  SaveData::Instance->AddCoins(10);
  VEX_SaveLoad::SaveProgress();
  EXPECT_TRUE(fs::is_directory(SavePath()));
  EXPECT_TRUE(fs::exists(SavePath() / "inside"));
  // The banner stays over every screen that follows.
  Frames(2);
  EXPECT_FALSE(Notice().empty());
}

// A save the game may not read (mode 000) is the player's progress, not a tampered file. Root
// reads any file, so as root the check runs in a child that has dropped to "nobody".
TEST_F(SaveFaultTest, AnUnreadableSaveIsKeptAndLoadsOnceItCanBeReadAgain) {
  SaveSomeProgress();
  const std::string before = *FileText();
  EndLaunch();
  ASSERT_EQ(::chmod(SavePath().c_str(), 0), 0);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root) {
    for (const auto& entry : fs::recursive_directory_iterator(DataPath()))
      ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(DataPath().c_str(), kNobody, kNobody), 0);
  }
  const int status = stunt::test::RunInChild([&] {
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(2);
    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    EXPECT_FALSE(log.Contains(kTamperLine));
    EXPECT_EQ(Notice(), "Progress will not be stored: the save file cannot be read");
    EXPECT_EQ(SaveData::Instance->Coins, 0) << "this run plays on a fresh record";
    SaveData::Instance->AddCoins(25);
    VEX_SaveLoad::SaveProgress();
    EndLaunch();
    _exit(HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(status, 0);
  if (root) {
    for (const auto& entry : fs::recursive_directory_iterator(DataPath()))
      ::chown(entry.path().c_str(), 0, 0);
    ::chown(DataPath().c_str(), 0, 0);
  }
  ASSERT_EQ(::chmod(SavePath().c_str(), 0600), 0);
  NextLaunch();
  EXPECT_EQ(*FileText(), before);
  GameStartup::InitializeGame();
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  EXPECT_EQ(SaveData::Instance->EasyLevel, 12);
  EXPECT_EQ(Notice(), "");
}

TEST_F(SaveFaultTest, AFolderThatCannotBeMadeNeverClaimsANewGame) {
  scratch.Write("file", "not a folder");
  world.reset();
  services = platform::Services::ForTests(scratch.Path() / "file" / "stuntdrive");
  world = MakeWorld(content());
  world->SetServices(services.get());
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kCreatedLine));
  EXPECT_FALSE(log.Contains(kTamperLine));
  EXPECT_EQ(Notice(), "Progress will not be stored: the data folder cannot be created or used");
}

TEST_F(SaveFaultTest, ASecondCopyLoadsTheProgressButNeverStoresAndSaysSo) {
  SaveSomeProgress();
  const std::string before = *FileText();
  EndLaunch();
  platform::DataFolder otherCopy(DataPath());
  const platform::DataFolderLock held(otherCopy);
  ASSERT_TRUE(held.Held());
  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  EXPECT_EQ(Notice(),
            "Progress will not be stored: another copy of the game is using this data folder");
  SaveData::Instance->AddCoins(1);
  VEX_SaveLoad::SaveProgress();
  services->preferences.SetInt("RateUs", 1);
  EXPECT_EQ(*FileText(), before);
  EndLaunch();
}

// A full disk: a small tmpfs in a mount namespace of a child, or, where mounting is not
// allowed, a file-size limit of 0 that makes every write that grows a file fail the same way.
TEST_F(SaveFaultTest, AFullDiskLosesNoSaveAndNoPreference) {
  SaveSomeProgress();
  EndLaunch();
  const int status = stunt::test::RunInChild([&] {
    const bool mounted =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", DataPath().c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
    NextLaunch();
    GameStartup::InitializeGame();
    if (mounted) {
      SaveData::Instance->Coins = 500;
      SaveData::Instance->EasyLevel = 12;
      VEX_SaveLoad::SaveProgress();
    }
    services->preferences.SetInt("IsFirsttime", 1);
    services->preferences.SetInt("Unlockedbooster2", 1);
    services->preferences.SetString("TIMED_UNLOCK_1", "5249078208000000000");
    EndLaunch();
    const fs::path filler = DataPath() / "filler";
    if (mounted) {
      std::ofstream out(filler, std::ios::binary);
      const std::string block(4096, 'x');
      while (out.write(block.data(), block.size())) {
      }
    } else {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, RLIM_INFINITY};
      if (::setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(2);
    }

    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    EXPECT_FALSE(log.Contains(kTamperLine));
    EXPECT_EQ(SaveData::Instance->Coins, 500);
    SaveData::Instance->AddCoins(1);
    VEX_SaveLoad::SaveProgress();
    services->dataFolder.WaitForWrites();  // the writer thread logs what it could not write
    EXPECT_TRUE(log.Contains("cannot write")) << "the failed save is logged";
    services->preferences.SetInt("RateUs", 1);
    EndLaunch();

    if (mounted) {
      fs::remove(filler);
    } else {
      const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &any);
    }
    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    EXPECT_FALSE(log.Contains(kTamperLine));
    EXPECT_EQ(SaveData::Instance->Coins, 500);
    EXPECT_EQ(SaveData::Instance->EasyLevel, 12);
    EXPECT_EQ(services->preferences.GetInt("IsFirsttime"), 1);
    EXPECT_EQ(services->preferences.GetInt("Unlockedbooster2"), 1);
    EXPECT_EQ(services->preferences.GetString("TIMED_UNLOCK_1"), "5249078208000000000");
    EndLaunch();
    _exit(HasFailure() ? 1 : 0);
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
