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

constexpr const char* kResetLine = "Save file modification detected, Resetting your progress !";

// ordered_json keeps insertion order, so comparing this list checks the order of the members as
// well as their presence.
std::vector<std::string> MemberNames(const ordered_json& json) {
  std::vector<std::string> names;
  for (const auto& item : json.items()) names.push_back(item.key());
  return names;
}

class SaveLoadTest : public stunt::test::PersistenceTest {
 protected:
  /// The live record without its digest, for comparing records.
  static ordered_json LiveWithoutDigest() {
    // Needs a live record: Instance is dereferenced without a check.
    ordered_json json = SaveData::Instance->ToJson();
    // A saved record carries a digest and a fresh one does not, so leaving it in would make
    // otherwise equal records differ.
    json.erase("hashOfSaveData");
    return json;
  }
  // The default-constructed record is the yardstick for a reset, so a new field is covered without
  // listing its default here.
  static ordered_json FreshWithoutDigest() {
    ordered_json json = SaveData().ToJson();
    json.erase("hashOfSaveData");
    return json;
  }
};

TEST_F(SaveLoadTest, FirstRunWritesTheFreshRecordWithAValidDigest) {
  // The test only means something if no file exists yet; otherwise start-up would take the loading
  // path.
  ASSERT_FALSE(FileText().has_value());
  GameStartup::InitializeGame();

  const auto text = FileText();
  ASSERT_TRUE(text.has_value());
  const ordered_json file = FileJson();
  // The order matters, not just the set of names: the digest is taken over printed text, so moving
  // a member would change the digest of an unchanged record.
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
  // An empty car list has to be stored as an empty array, not as null.
  EXPECT_EQ(file["Players"], ordered_json::array());
  EXPECT_EQ(file["dailyRewardsData"]["lastRewardClaimTime"], "01/01/0001 00:00:00");

  // Pretty-printed, no byte-order mark, and the digest covers that form with itself empty.
  EXPECT_EQ(*text, Json::Pretty(file));
  // Pins the layout as well: one member per line, indented by four spaces.
  EXPECT_NE(text->find("\n    \"Coins\": 0,\n"), std::string::npos);
  const std::string digest = file["hashOfSaveData"];
  // SHA-256 gives 32 bytes, and two hex digits per byte make 64 characters.
  EXPECT_EQ(digest.size(), 64u);
  EXPECT_EQ(digest, ExpectedDigest(file));

  const std::string path = (services->dataFolder.Root() / "SavedGame.json").string();
  EXPECT_EQ(VEX_SaveLoad::GetSavePath(), path);
  EXPECT_EQ(log.Count("New Game Creation Successful --> " + path), 1);
  EXPECT_FALSE(log.Contains("Game Load Successful"));
  EXPECT_FALSE(log.Contains(kResetLine));
}

TEST_F(SaveLoadTest, AHandEditOfCoinsResetsEveryFieldAndRewritesTheFile) {
  SaveSomeProgress();
  const std::string oldDigest = FileJson()["hashOfSaveData"];
  std::string text = *FileText();
  const std::string coins = "\"Coins\": 500";
  // Guards the replacement below, which would throw if the text were not found. The edit leaves
  // the digest alone, so the file then says 999999 while its digest still belongs to 500.
  ASSERT_NE(text.find(coins), std::string::npos);
  text.replace(text.find(coins), coins.size(), "\"Coins\": 999999");
  WriteFile(text);

  NextLaunch();
  // Drops the lines of the earlier launch, so the counts below belong to this start alone.
  log.Clear();
  GameStartup::InitializeGame();

  EXPECT_EQ(LiveWithoutDigest(), FreshWithoutDigest());
  const ordered_json file = FileJson();
  EXPECT_EQ(file["Coins"], 0);
  EXPECT_EQ(file["Players"], ordered_json::array());
  // The reset must sign the new contents, not carry the old digest over.
  EXPECT_NE(file["hashOfSaveData"], oldDigest);
  EXPECT_EQ(file["hashOfSaveData"], ExpectedDigest(file));
  EXPECT_EQ(log.Count(kResetLine), 1);
  // A start that resets still logs the load line, so both lines appear once.
  EXPECT_EQ(log.Count("Game Load Successful --> " + VEX_SaveLoad::GetSavePath()), 1);

  // The rewritten file is trusted on the launch after.
  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kResetLine));
}

TEST_F(SaveLoadTest, ASavedFileLoadsWithoutResetAndSavesToTheSameDigest) {
  SaveSomeProgress();
  const ordered_json saved = LiveWithoutDigest();
  const std::string savedText = *FileText();

  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kResetLine));
  EXPECT_EQ(log.Count("Game Load Successful --> "), 1);
  EXPECT_EQ(LiveWithoutDigest(), saved);
  EXPECT_EQ(SaveData::Instance->Players->at(1), PlayerStats("Ranger", true, 3));

  // Saving an untouched loaded record must give the same bytes. A field lost or reordered while
  // loading would change the text and with it the digest.
  VEX_SaveLoad::SaveProgress();
  EXPECT_EQ(*FileText(), savedText);
}

TEST_F(SaveLoadTest, TheDigestIsTheHashOfTheRecordSerialisedWithoutIt) {
  SaveSomeProgress();
  // SaveObjectJSON serialises the live record at the moment of the call, so this recomputes the
  // digest and compares it with the one the save stored.
  EXPECT_EQ(SaveData::Instance->hashOfSaveData,
            VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON()));
  // Lowercase hex, two digits per byte in byte order.
  EXPECT_EQ(VEX_SaveLoad::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Any change of a field changes it.
  SaveData::Instance->Players->at(0).WatchVideoCount = 1;
  // The edit sits inside a car of the list, so the hash must reach nested values. The stored
  // digest stays the old one because nothing has been saved since.
  EXPECT_NE(SaveData::Instance->hashOfSaveData,
            VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON()));
}

TEST_F(SaveLoadTest, TheFileIsTheLiveRecordPrintedWithItsDigestAndLoadsBack) {
  // Texts that a careless print or splice of the digest would trip on: quotes, a backslash, a
  // member lookalike, non-ASCII letters, bytes that are not UTF-8, control characters; and the
  // fresh record with nothing in its lists. The file is what the JSON library prints.
  const std::vector<std::vector<std::string>> carNames = {
      {},
      {"Viper", "Ranger"},
      {"quote\"", "back\\slash", "\"hashOfSaveData\": \"\"", "Gel\u00e4ndewagen \u2605", "",
       "not UTF-8 \xff", "tab\tand\x01"},
  };
  for (const auto& names : carNames) {
    // Each round starts from a new record, so cars of the previous round do not pile up.
    SaveData::Instance = std::make_unique<SaveData>();
    for (const std::string& name : names) SaveData::Instance->Players->emplace_back(name, true, 2);
    // With no names the daily rewards stay as the constructor left them, which covers the record
    // with nothing filled in.
    if (!names.empty()) {
      SaveData::Instance->dailyRewardsData = std::make_shared<VEX_DailyRewardsSaveableData>();
      // The reward name takes the last car name plus a quote. In the third round that is the tab
      // and control character text followed by a quote, so escaping is tried in the nested rewards
      // too.
      SaveData::Instance->dailyRewardsData->rewards = {{names.back() + "\"", false}};
    }
    VEX_SaveLoad::SaveProgress();
    const auto text = FileText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, Json::Pretty(SaveData::Instance->ToJson())) << names.size() << " cars";
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, ExpectedDigest(FileJson()));
    const ordered_json saved = LiveWithoutDigest();

    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    // The digest must survive the trip through the file even for bytes that are not UTF-8. If
    // loading gave a text that hashed differently, this start would reset.
    EXPECT_FALSE(log.Contains(kResetLine)) << names.size() << " cars";
    EXPECT_EQ(LiveWithoutDigest(), saved);
  }
}

TEST_F(SaveLoadTest, TheCopyForTheDigestSharesTheListsAndHasNoDigest) {
  SaveSomeProgress();
  const SaveData copy = VEX_SaveLoad::SaveObjectCreator();
  // This compares pointers, not contents: the copy and the live record hold the same list, so a
  // change made through one would show in the other.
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
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF. The uppercase digest has the same numeric value, and the reset below shows that the
  // text is compared exactly.
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  ASSERT_NE(digest, file["hashOfSaveData"]);  // the digest has letters
  file["hashOfSaveData"] = digest;
  WriteFile(Json::Pretty(file));

  NextLaunch();
  GameStartup::InitializeGame();
  EXPECT_EQ(log.Count(kResetLine), 1);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST_F(SaveLoadTest, AFileThatIsNotAJsonObjectResetsLikeATamperedOne) {
  SaveSomeProgress();
  const std::string valid = *FileText();
  // Covers an empty file, text that does not parse, valid JSON of the wrong kind (an array and a
  // string), and a save cut off halfway.
  const std::vector<std::string> damaged{"", "not json at all", "[1, 2, 3]", "\"text\"",
                                         valid.substr(0, valid.size() / 2)};
  // Each reset rewrites the file, so every round writes its own damage first.
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 20));
    WriteFile(text);
    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    EXPECT_EQ(log.Count(kResetLine), 1);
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
  // Taken before the two members are erased, because the check hashes the loaded record, not the
  // file's text. Loading fills Magnet with false and ReverseCam with true, the values hashed here,
  // so the digest still matches. Taken after the erasures it would not.
  const std::string digest = ExpectedDigest(file);
  file.erase("Magnet");
  file.erase("ReverseCam");
  // The added member is not covered by the digest either. It is dropped on load, so it cannot
  // cause a mismatch.
  file["retiredMember"] = 3;
  file["hashOfSaveData"] = digest;
  WriteFile(Json::Pretty(file));

  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kResetLine));
  EXPECT_EQ(SaveData::Instance->Coins, 40);
  EXPECT_FALSE(SaveData::Instance->Magnet);
  EXPECT_TRUE(SaveData::Instance->ReverseCam);
}

TEST_F(SaveLoadTest, AMemberOfTheWrongTypeKeepsTheFieldAndResets) {
  ordered_json file = SaveData().ToJson();
  file["Coins"] = "lots";
  // The digest is correct for the file's text, with "lots" in it. The loader keeps Coins at 0, so
  // the record hashes differently, and that mismatch is what brings the reset.
  file["hashOfSaveData"] = ExpectedDigest(file);
  WriteFile(Json::Pretty(file));

  GameStartup::InitializeGame();
  EXPECT_TRUE(log.Contains("\"Coins\" has the wrong type"));
  EXPECT_EQ(log.Count(kResetLine), 1);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

TEST_F(SaveLoadTest, TheResetLeavesEveryPreferenceKey) {
  SaveSomeProgress();
  std::vector<std::string> keys = PreferenceKeys::All();
  // All() lists the fixed, booster and timer keys; a level key is built from its numbers and has
  // to be added by hand.
  keys.push_back(PreferenceKeys::LevelWon(1, 5).Name());
  auto& prefs = services->preferences;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].starts_with("TIMED_UNLOCK_")) {
      prefs.SetString(keys[i], "-8584980000000000000");
    } else {
      // Storing i + 1 gives each key its own value and never 0, which is what a missing key reads
      // as. A lost key or two swapped ones would both show.
      prefs.SetInt(keys[i], static_cast<int>(i) + 1);
    }
  }
  WriteFile("tampered");

  NextLaunch();
  GameStartup::InitializeGame();
  ASSERT_EQ(log.Count(kResetLine), 1);
  // Reads through services again, so that the check does not lean on the reference taken before
  // NextLaunch.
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
  // Only the file goes; the record in memory keeps its 500 coins.
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  VEX_SaveLoad::DeleteProgress();  // nothing to delete: nothing happens
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, WithoutALiveRecordSavingAndLoadingOnlyLog) {
  // The fixture starts without a live record, so both calls find Instance null. Each logs one
  // error, which makes the 2 below, and no file may appear.
  VEX_SaveLoad::SaveProgress();
  VEX_SaveLoad::LoadProgress();
  EXPECT_FALSE(FileText().has_value());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

}  // namespace

namespace {

// One bad value for one member: value is put into the file, and loaded is what the record and the
// rewritten file must hold afterwards.
struct OutOfRange {
  const char* member;
  ordered_json value;
  ordered_json loaded;
  // GoogleTest finds this by argument-dependent lookup and uses it to name the case in a failure,
  // instead of dumping the struct's bytes.
  friend void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.member << " " << c.value; }
};

class SaveRangeTest : public SaveLoadTest, public ::testing::WithParamInterface<OutOfRange> {};

// A re-signed file passes the digest check with any values: each is brought into its range at
// load with a warning, and the file is stored again with the values the game now holds.
TEST_P(SaveRangeTest, AReSignedValueOutOfItsRangeIsClampedWithAWarning) {
  ordered_json file = SaveData().ToJson();
  // Both values are in range and act as neighbours. The member under test is written after them,
  // so a Coins case replaces the 1234, and the digest comes last so that it covers the bad value.
  file["Coins"] = 1234;
  file["EasyLevel"] = 5;
  file[GetParam().member] = GetParam().value;
  file["hashOfSaveData"] = ExpectedDigest(file);
  WriteFile(Json::Pretty(file));

  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kResetLine));
  // Exactly one warning shows that the valid neighbours were not reported as well.
  EXPECT_EQ(log.Count("Save file value out of range"), 1);
  const ordered_json live = SaveData::Instance->ToJson();
  EXPECT_EQ(live[GetParam().member], GetParam().loaded);
  if (std::string(GetParam().member) != "Coins") {
    EXPECT_EQ(live["Coins"], 1234);
  }
  // The corrected value must reach the file too; otherwise the second start below would warn
  // again.
  EXPECT_EQ(FileJson()[GetParam().member], GetParam().loaded);
  NextLaunch();
  log.Clear();
  GameStartup::InitializeGame();
  EXPECT_EQ(log.Count("Save file value out of range"), 0);
}

// Limits differ by member: a huge EasyLevel drops to kMaxLevelCounter, while ModeNo 99 goes back
// to 1 rather than to the highest mode. The name function adds the index because Coins and ModeNo
// occur twice and test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Load, SaveRangeTest,
    ::testing::Values(OutOfRange{"Coins", -2147483648, 0}, OutOfRange{"Coins", -1, 0},
                      OutOfRange{"EasyLevel", 2147483647, SaveData::kMaxLevelCounter},
                      OutOfRange{"TimeLevel", 0, 1}, OutOfRange{"MultiplayerLevel", -7, 1},
                      OutOfRange{"ModeNo", 99, 1}, OutOfRange{"ModeNo", 0, 1},
                      OutOfRange{"Players", ordered_json::parse(R"([{"Name": "Viper", "Lock": false,
                                 "WatchVideoCount": -3}])"),
                                 ordered_json::parse(R"([{"Name": "Viper", "Lock": false,
                                 "WatchVideoCount": 0}])")}),
    [](const auto& info) { return std::string(info.param.member) + std::to_string(info.index); });

TEST_F(SaveLoadTest, AReSignedCarListLongerThanAnyCatalogueIsCut) {
  ordered_json file = SaveData().ToJson();
  // 12000 has to stay above kMaxCars, or nothing would be cut.
  for (int i = 0; i < 12000; ++i) {
    // The JSON library turns a list of name and value pairs into an object, so this appends one
    // car entry.
    file["Players"].push_back(
        {{"Name", "Car " + std::to_string(i)}, {"Lock", true}, {"WatchVideoCount", 0}});
  }
  file["hashOfSaveData"] = ExpectedDigest(file);
  WriteFile(Json::Pretty(file));
  GameStartup::InitializeGame();
  EXPECT_FALSE(log.Contains(kResetLine));
  ASSERT_EQ(SaveData::Instance->Players->size(), SaveData::kMaxCars);
  // The cut keeps the front of the list and drops the tail.
  EXPECT_EQ(SaveData::Instance->Players->front().Name, "Car 0");
}

struct CoinCase {
  int32_t balance;
  int32_t amount;
  int32_t after;
};

TEST(SaveDataCoins, AddCoinsSaturatesAtBothEnds) {
  const CoinCase cases[] = {
      {0, 100, 100}, {2147483647, 48, 2147483647}, {2147483600, 100, 2147483647},
      {10, -25, 0},  {500, -2147483647 - 1, 0},    {7, 0, 7},
  };
  // AddCoins stops at the largest int32 and at 0: 2147483600 + 100 gives 2147483647, and 10 - 25
  // gives 0.
  for (const CoinCase& c : cases) {
    SaveData save;
    save.Coins = c.balance;
    save.AddCoins(c.amount);
    EXPECT_EQ(save.Coins, c.after) << c.balance << " + " << c.amount;
  }
  EXPECT_EQ(SaveData::SaturatingAdd(2147483647, 2147483647), 2147483647);
  // SaturatingAdd itself stops at the smallest int32, not at 0, so the floor of 0 belongs to
  // AddCoins. The limit is written as -2147483647 - 1 because 2147483648 does not fit an int.
  EXPECT_EQ(SaveData::SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(SaveData::SaturatingAdd(40, 2), 42);
}

}  // namespace
