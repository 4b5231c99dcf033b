// The save file: first run, tampering, loading and saving without change, the digest, damaged
// files, and what the reset leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "persistence/GameStartup.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"

namespace {

using nlohmann::ordered_json;
using platform::Json;

constexpr const char* kReset = "Save file modification detected, Resetting your progress !";

std::vector<std::string> MemberNames(const ordered_json& json) {
  std::vector<std::string> names;
  for (const auto& item : json.items()) names.push_back(item.key());
  return names;
}

class SaveLoadTest : public stunt::test::PersistenceTest {
 protected:
  /// The live record without its digest, for comparing records.
  static ordered_json LiveWithoutDigest() {
    ordered_json json = SaveData::Instance->ToJson();
    json.erase("hashOfSaveData");
    return json;
  }
  static ordered_json FreshWithoutDigest() {
    ordered_json json = SaveData().ToJson();
    json.erase("hashOfSaveData");
    return json;
  }
};

TEST_F(SaveLoadTest, FirstRunWritesTheFreshRecordWithAValidDigest) {
  ASSERT_FALSE(FileText().has_value());
  GameStartup::InitializeGame();

  const auto text = FileText();
  ASSERT_TRUE(text.has_value());
  const ordered_json file = FileJson();
  EXPECT_EQ(MemberNames(file),
            (std::vector<std::string>{"ModeNo", "EasyLevel", "TimeLevel", "MultiplayerLevel",
                                      "Coins", "dailyRewardsData", "musicOn", "soundOn",
                                      "rightControl", "vibrationOn", "ReverseCam", "Magnet",
                                      "Players", "hashOfSaveData"}));
  EXPECT_EQ(file["ModeNo"], 1);
  EXPECT_EQ(file["EasyLevel"], 1);
  EXPECT_EQ(file["TimeLevel"], 1);
  EXPECT_EQ(file["MultiplayerLevel"], 1);
  EXPECT_EQ(file["Coins"], 0);
  for (const char* setting : {"musicOn", "soundOn", "rightControl", "vibrationOn", "ReverseCam"})
    EXPECT_EQ(file[setting], true) << setting;
  EXPECT_EQ(file["Magnet"], false);
  EXPECT_EQ(file["Players"], ordered_json::array());
  EXPECT_EQ(file["dailyRewardsData"]["lastRewardClaimTime"], "01/01/0001 00:00:00");

  // Pretty-printed, no byte-order mark, and the digest covers that form with itself empty.
  EXPECT_EQ(*text, Json::Pretty(file));
  EXPECT_NE(text->find("\n    \"Coins\": 0,\n"), std::string::npos);
  const std::string digest = file["hashOfSaveData"];
  EXPECT_EQ(digest.size(), 64u);
  EXPECT_EQ(digest, ExpectedDigest(file));

  const std::string path = (services->dataFolder.Root() / "SavedGame.json").string();
  EXPECT_EQ(VEX_SaveLoad::GetSavePath(), path);
  EXPECT_EQ(log.Count("New Game Creation Successful --> " + path), 1);
  EXPECT_FALSE(log.Contains("Game Load Successful"));
  EXPECT_FALSE(log.Contains(kReset));
}

TEST_F(SaveLoadTest, AHandEditOfCoinsResetsEveryFieldAndRewritesTheFile) {
  SaveSomeProgress();
  const std::string oldDigest = FileJson()["hashOfSaveData"];
  std::string text = *FileText();
  const std::string coins = "\"Coins\": 500";
  ASSERT_NE(text.find(coins), std::string::npos);
  text.replace(text.find(coins), coins.size(), "\"Coins\": 999999");
  WriteFile(text);

  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();

  EXPECT_EQ(LiveWithoutDigest(), FreshWithoutDigest());
  const ordered_json file = FileJson();
  EXPECT_EQ(file["Coins"], 0);
  EXPECT_EQ(file["Players"], ordered_json::array());
  EXPECT_NE(file["hashOfSaveData"], oldDigest);
  EXPECT_EQ(file["hashOfSaveData"], ExpectedDigest(file));
  EXPECT_EQ(log.Count(kReset), 1);
  EXPECT_EQ(log.Count("Game Load Successful --> " + VEX_SaveLoad::GetSavePath()), 1);

  // The rewritten file is trusted on the launch after.
  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kReset));
}

TEST_F(SaveLoadTest, ASavedFileLoadsWithoutResetAndSavesToTheSameDigest) {
  SaveSomeProgress();
  const ordered_json saved = LiveWithoutDigest();
  const std::string savedText = *FileText();

  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_EQ(log.Count("Game Load Successful --> "), 1);
  EXPECT_EQ(LiveWithoutDigest(), saved);
  EXPECT_EQ(SaveData::Instance->Players->at(1), PlayerStats("Ranger", true, 3));

  VEX_SaveLoad::SaveProgress();
  EXPECT_EQ(*FileText(), savedText);
}

TEST_F(SaveLoadTest, TheDigestIsTheHashOfTheRecordSerialisedWithoutIt) {
  SaveSomeProgress();
  EXPECT_EQ(SaveData::Instance->hashOfSaveData,
            VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON()));
  // Lowercase hex, two digits per byte in byte order.
  EXPECT_EQ(VEX_SaveLoad::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Any change of a field changes it.
  SaveData::Instance->Players->at(0).WatchVideoCount = 1;
  EXPECT_NE(SaveData::Instance->hashOfSaveData,
            VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON()));
}

TEST_F(SaveLoadTest, TheCopyForTheDigestSharesTheListsAndHasNoDigest) {
  SaveSomeProgress();
  const SaveData copy = VEX_SaveLoad::SaveObjectCreator();
  EXPECT_EQ(copy.Players, SaveData::Instance->Players);
  EXPECT_EQ(copy.dailyRewardsData, SaveData::Instance->dailyRewardsData);
  EXPECT_TRUE(copy.hashOfSaveData.empty());
  EXPECT_FALSE(SaveData::Instance->hashOfSaveData.empty());
  EXPECT_EQ(copy.Coins, 500);
  EXPECT_EQ(copy.ModeNo, 5);
  EXPECT_FALSE(copy.musicOn);
  EXPECT_TRUE(copy.Magnet);
}

TEST_F(SaveLoadTest, AnUppercaseDigestResets) {
  SaveSomeProgress();
  ordered_json file = FileJson();
  std::string digest = file["hashOfSaveData"];
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  ASSERT_NE(digest, file["hashOfSaveData"]);  // the digest has letters
  file["hashOfSaveData"] = digest;
  WriteFile(Json::Pretty(file));

  NextLaunch();
  GameStartup::InitializeGame();
  EXPECT_EQ(log.Count(kReset), 1);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST_F(SaveLoadTest, AFileThatIsNotAJsonObjectResetsLikeATamperedOne) {
  SaveSomeProgress();
  const std::string valid = *FileText();
  const std::vector<std::string> damaged{"", "not json at all", "[1, 2, 3]", "\"text\"",
                                         valid.substr(0, valid.size() / 2)};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 20));
    WriteFile(text);
    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    EXPECT_EQ(log.Count(kReset), 1);
    EXPECT_EQ(log.Count("Game Load Successful --> "), 1);
    EXPECT_EQ(LiveWithoutDigest(), FreshWithoutDigest());
    const ordered_json file = FileJson();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["hashOfSaveData"], ExpectedDigest(file));
  }
}

TEST_F(SaveLoadTest, MissingMembersKeepFreshValuesAndUnknownMembersAreIgnored) {
  // An older file: no magnet or reverse-camera members yet, and a member no longer used.
  ordered_json file = SaveData().ToJson();
  file["Coins"] = 40;
  const std::string digest = ExpectedDigest(file);
  file.erase("Magnet");
  file.erase("ReverseCam");
  file["retiredMember"] = 3;
  file["hashOfSaveData"] = digest;
  WriteFile(Json::Pretty(file));

  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_EQ(SaveData::Instance->Coins, 40);
  EXPECT_FALSE(SaveData::Instance->Magnet);
  EXPECT_TRUE(SaveData::Instance->ReverseCam);
}

TEST_F(SaveLoadTest, AMemberOfTheWrongTypeKeepsTheFieldAndResets) {
  ordered_json file = SaveData().ToJson();
  file["Coins"] = "lots";
  file["hashOfSaveData"] = ExpectedDigest(file);
  WriteFile(Json::Pretty(file));

  GameStartup::InitializeGame();
  EXPECT_TRUE(log.Contains("\"Coins\" has the wrong type"));
  EXPECT_EQ(log.Count(kReset), 1);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST_F(SaveLoadTest, TheResetLeavesEveryPreferenceKey) {
  SaveSomeProgress();
  std::vector<std::string> keys = PreferenceKeys::All();
  keys.push_back(PreferenceKeys::LevelWon(1, 5));
  auto& prefs = services->preferences;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].starts_with("TIMED_UNLOCK_")) {
      prefs.SetString(keys[i], "-8584980000000000000");
    } else {
      prefs.SetInt(keys[i], static_cast<int>(i) + 1);
    }
  }
  WriteFile("tampered");

  NextLaunch();
  GameStartup::InitializeGame();
  ASSERT_EQ(log.Count(kReset), 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].starts_with("TIMED_UNLOCK_")) {
      EXPECT_EQ(services->preferences.GetString(keys[i]), "-8584980000000000000") << keys[i];
    } else {
      EXPECT_EQ(services->preferences.GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    }
  }
}

TEST_F(SaveLoadTest, DeleteProgressRemovesOnlyTheFile) {
  SaveSomeProgress();
  VEX_SaveLoad::DeleteProgress();
  EXPECT_FALSE(FileText().has_value());
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  VEX_SaveLoad::DeleteProgress();  // nothing to delete: nothing happens
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, WithoutALiveRecordSavingAndLoadingOnlyLog) {
  VEX_SaveLoad::SaveProgress();
  VEX_SaveLoad::LoadProgress();
  EXPECT_FALSE(FileText().has_value());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

}  // namespace
