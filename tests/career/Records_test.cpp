// Catalogue records: the names scenes use for their fields, in order; a car-selection car and a
// store item read from content with their references; bad content refused with its field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CareerTest.h"
#include "career/GameOver.h"
#include "career/Game_Dialogues.h"
#include "career/Level_Data.h"
#include "career/Player_Attributes.h"
#include "career/SFX_Objects.h"
#include "menus/Games.h"
#include "menus/PlayerAttributes.h"
#include "menus/Selection_Elements.h"
#include "menus/Urls.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/World.h"
#include "rewards/VirtualItem.h"

namespace stunt::test {
namespace {

// Default-constructs a T, writes it out and collects the keys of the resulting JSON object. The
// values are ignored, so T needs only a default constructor and support from FieldWriter.
template <class T>
std::vector<std::string> Names() {
  T record;
  std::vector<std::string> names;
  // The ordered JSON type keeps keys in the order they were written. The plain nlohmann::json type
  // sorts its keys, which would hide a change in field order.
  const nlohmann::ordered_json fields = platform::FieldWriter::Write(record);
  for (const auto& [key, value] : fields.items()) names.push_back(key);
  return names;
}

using NameList = std::vector<std::string>;

// The lists are compared as whole vectors, so a renamed, added, dropped or swapped field fails.
// Content is keyed by these names, so a change here must be matched in the JSON that uses them.
TEST(RecordsTest, ScenesNameTheFieldsOfEveryRecordInItsOwnOrder) {
  struct Case {
    const char* record;
    NameList names;
    NameList expected;
  };
  const Case cases[] = {
      {"Level_Data",
       Names<Level_Data>(),
       {"LevelObject", "PrimaryPlayer", "Items", "Objectives", "isTimeBased", "Minutes", "Seconds",
        "GiveReward", "RewardLevels"}},
      {"PlayerSpawn", Names<PlayerSpawn>(), {"SpawnPoint"}},
      {"ItemSpawner", Names<ItemSpawner>(), {"Item", "SpawnPoint"}},
      {"Objectives_Info", Names<Objectives_Info>(), {"FinishPoint", "Instruction"}},
      {"Reward_Data", Names<Reward_Data>(), {"MinTime", "MaxTime", "RewardInfo"}},
      {"Reward_Info", Names<Reward_Info>(), {"RewardType", "RewardAmount"}},
      {"GameOver", Names<GameOver>(), {"Icon", "Reason"}},
      {"Player_Attributes",
       Names<Player_Attributes>(),
       {"PlayerObject", "isCanvasGroup", "_PlayerControlsGroup", "isGameObject",
        "_PlayerControlsObject"}},
      {"Game_Dialogues",
       Names<Game_Dialogues>(),
       {"LevelComplete", "MultiplayerComplete", "FreeModePanel", "FinalComplete", "LevelFailed",
        "OponentPanel", "ReasonObject", "GameExit", "PauseMenu", "HelpScreen", "LoadingScreen",
        "Timer", "GameOverLogo", "GameOverText", "Timer_txt", "InstructionText"}},
      {"SFX_Objects",
       Names<SFX_Objects>(),
       {"BGMusicLoops", "LevelCompleteSFX", "LevelFailedSFX", "CountDown"}},
      {"PlayerAttributes",
       Names<PlayerAttributes>(),
       {"Name", "Info", "PlayerObject", "Speed", "Handling", "Acceleration", "Locked", "VideoCount",
        "UnlockThroughCoins", "CoinsPrice", "boosters"}},
      {"Selection_Elements",
       Names<Selection_Elements>(),
       {"LoadingScreen",
        "PurchaseDialog",
        "storePanel",
        "Lock",
        "SmokeParticle",
        "Congratulation",
        "GiftBox",
        "UnlockCar_WatchAd",
        "NextBtn",
        "PrevBtn",
        "FillBar",
        "Speed_Bar",
        "Handling_Bar",
        "Acceleration_Bar",
        "InfoText",
        "TotalAmount",
        "WatchVideoCount",
        "RewardCounter",
        "CongratulationText",
        "PlayBtn",
        "BuyButton",
        "TryButton",
        "PurchaseButtonWithCoins",
        "UnlockParticle",
        "audio",
        "partypopper"}},
      {"VirtualItem",
       Names<VirtualItem>(),
       {"Name", "ItemKey", "Price", "AmountToGive", "Icon", "ItemButton"}},
      {"Urls", Names<Urls>(), {"Google", "Apple", "Amazon"}},
      {"Games", Names<Games>(), {"Name", "Icon", "BundleID", "AppID"}},
  };
  // A mismatch does not stop the loop, so one run reports all the records that differ, each
  // labelled by its name.
  for (const Case& c : cases) EXPECT_EQ(c.names, c.expected) << c.record;
}

// BundleID and AppID are both given as text, so swapping them would still compile. The distinct
// values here expose such a swap.
TEST(RecordsTest, AMoreGamesEntryIsBuiltFromItsFourValuesInOrder) {
  const Games entry("Truck Sim", platform::SpriteRef(), "com.example.truck", "12345");
  EXPECT_EQ(entry.Name, "Truck Sim");
  EXPECT_EQ(entry.BundleID, "com.example.truck");
  EXPECT_EQ(entry.AppID, "12345");
}

class RecordContentTest : public CareerTest {
 protected:
  // Fills the record from JSON text and returns whether the reader accepted it. Text that is not
  // valid JSON makes parse throw instead of returning false.
  template <class T>
  bool Read(T& record, const char* json) {
    // References in the JSON are scene paths looked up in the test's world. A reference that is
    // not a string resolves to null, as does whatever FindByPath cannot find.
    platform::FieldReader reader([this](const nlohmann::json& ref) -> platform::GameObject* {
      return ref.is_string() ? world->FindByPath(ref.get<std::string>()) : nullptr;
    });
    const bool ok = reader.Read(record, nlohmann::json::parse(json));
    // The reader is local to this call, so its message is copied out for the test to inspect
    // afterwards.
    error = reader.error();
    return ok;
  }
  // Holds the message of the latest Read only, because each call overwrites it. Check it before
  // reading another record.
  std::string error;
};

TEST_F(RecordContentTest, ACarOfTheCatalogueReadsItsModelStatisticsAndBoosters) {
  // The objects must exist before Read, which resolves the paths against the world. Parenting
  // Flame and Smoke to the model gives them the paths /Turntable/Flame and /Turntable/Smoke.
  platform::GameObject* model = world->CreateObject("Turntable");
  world->CreateObject("Flame", &model->transform());
  world->CreateObject("Smoke", &model->transform());
  PlayerAttributes car;
  ASSERT_TRUE(Read(car, R"({"Name": "Viper", "Info": "Fast", "PlayerObject": "/Turntable",
      "Speed": 75, "Handling": 40, "Acceleration": 90, "Locked": true, "VideoCount": 3,
      "UnlockThroughCoins": true, "CoinsPrice": 5000,
      "boosters": ["/Turntable/Flame", "/Turntable/Smoke"]})"))
      << error;
  EXPECT_EQ(car.Name, "Viper");
  EXPECT_EQ(car.PlayerObject.Get(), model);
  EXPECT_EQ(car.Speed, 75);
  EXPECT_TRUE(car.Locked);
  EXPECT_EQ(car.CoinsPrice, 5000);
  // Stops the test if the count is wrong, since the next line indexes the second element.
  ASSERT_EQ(car.boosters.size(), 2u);
  // Smoke is listed second in the JSON, so finding it at index 1 shows that array order is kept.
  EXPECT_EQ(car.boosters[1]->name(), "Smoke");
}

TEST_F(RecordContentTest, BadContentIsRefusedWithTheFieldThatIsWrong) {
  Level_Data level;
  EXPECT_FALSE(Read(level, R"({"RewardLevels": [{"RewardInfo": [{"RewardType": "Gems"}]}]})"));
  // The error gives the full route through nested arrays with zero-based indexes. Searching for a
  // substring leaves the rest of the message free to change.
  EXPECT_NE(error.find("RewardLevels[0].RewardInfo[0].RewardType"), std::string::npos) << error;
  VirtualItem item;
  EXPECT_FALSE(Read(item, R"({"Price": "cheap"})"));
  EXPECT_NE(error.find("Price"), std::string::npos) << error;
}

}  // namespace
}  // namespace stunt::test
