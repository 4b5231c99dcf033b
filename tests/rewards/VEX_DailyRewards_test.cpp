// The daily-rewards calendar on a seven-day fixture calendar: the first start, claims in order
// with the 24-hour wait from the moment of the claim, missed days, the doubled claim by video
// (and a video paid for something else), the last day, the clock going back, prizes that are
// cars, and the state kept across a restart through the save file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/VEX_MainMenu.h"
#include "persistence/GameStartup.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_DailyRewardsSaveableData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/services/DateTime.h"
#include "platform/services/FakeClock.h"
#include "platform/services/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsCounter.h"
#include "rewards/VEX_DailyRewards.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Builds a local time. The result is dereferenced without a test, so the parts must form a real
// date.
DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return *DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Local);
}

// Runs the fixture calendar against a fake clock and an in-test data folder. Both belong to
// `services`, which outlives the world, so a test can drop the world and reopen the calendar on
// the same file, preferences and time.
class DailyRewardsTest : public stunt::test::WorldTest {
 protected:
  DailyRewardsTest() : WorldTest(std::string(STUNT_TEST_FIXTURES) + "/../rewards/fixtures") {
    platform::ProcessStatics::ResetAll();
    // A start at 20:00 keeps midnight and the end of a 24-hour wait apart, which the waiting tests
    // rely on.
    services->fakeClock->Set(At(2024, 1, 1, 20));
  }
  ~DailyRewardsTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// The start-up pattern, then the calendar scene and its first frame.
  VEX_DailyRewards* Open() {
    // The start-up must come before the scene, because it provides the live save record that the
    // calendar loads from and pays into.
    GameStartup::InitializeGame();
    EXPECT_TRUE(world->LoadScene("Calendar"));
    Frames(1);
    calendar = VEX_DailyRewards::Instance.Get();
    EXPECT_NE(calendar, nullptr);
    return calendar;
  }
  /// A new process on the same data folder and clock.
  VEX_DailyRewards* Restart() {
    // World and statics go, as they would with the process, while `services` stays. Anything a
    // test still sees afterwards came from the save file or the preferences.
    world.reset();
    platform::ProcessStatics::ResetAll();
    world = MakeWorld(std::string(STUNT_TEST_FIXTURES) + "/../rewards/fixtures");
    world->SetServices(services.get());
    return Open();
  }
  /// A save file whose first `claimed` days are claimed, the last one at `lastClaim`.
  void WriteSave(int claimed, DateTime lastClaim, int coins = 0) {
    // Makes SaveData::Instance available to be filled in below. The live record stays in memory
    // afterwards, so a test that wants only the file to count calls Restart() rather than Open().
    GameStartup::InitializeGame();
    auto record = std::make_shared<VEX_DailyRewardsSaveableData>();
    for (int i = 0; i < 7; ++i) {
      VEX_DailyRewardSaveableAttributes day;
      day.name = "Day " + std::to_string(i + 1);
      // Claimed days form an unbroken run from the first, so `claimed` is also the zero-based
      // index of the next day on offer. With 2, days 0 and 1 are claimed and day 2 is next.
      day.isClaimed = i < claimed;
      record->rewards.push_back(day);
    }
    record->lastRewardClaimTime = lastClaim.ToText();
    SaveData::Instance->dailyRewardsData = record;
    SaveData::Instance->Coins = coins;
    VEX_SaveLoad::SaveProgress();
  }

  platform::GameObject* Obj(const std::string& path) const { return world->FindByPath(path); }
  std::string TextAt(const std::string& path) const {
    platform::GameObject* go = Obj(path);
    // A missing object yields a marker text, so the comparison fails with the path in its message
    // instead of crashing on null. The other lookups below dereference directly and need the path
    // to exist.
    return go ? go->GetComponent<platform::Text>()->text() : "<missing " + path + ">";
  }
  std::string Status() const { return TextAt("/Calendar/Panel/Status"); }
  std::string CardReward(int day) const {
    return TextAt("/Calendar/Panel/Card" + std::to_string(day) + "/Text Reward");
  }
  // Cards are numbered from 1, while currentRewardDay and SavedClaimed() count from 0.
  platform::Color CardColour(int day) const {
    return Obj("/Calendar/Panel/Card" + std::to_string(day))
        ->GetComponent<platform::Image>()
        ->color;
  }
  bool Interactable(const std::string& button) const {
    return Obj("/Calendar/Panel/" + button)->GetComponent<platform::Button>()->IsInteractable();
  }
  bool PanelShown() const { return Obj("/Calendar/Panel")->activeSelf(); }
  void ClickClaim() {
    // A fatal assertion leaves only this helper, so the calling test carries on after a refused
    // click and fails at its later checks too.
    ASSERT_TRUE(Obj("/Calendar/Panel/Claim")->GetComponent<platform::Button>()->Click());
  }
  nlohmann::ordered_json File() const {
    auto text = services->dataFolder.Read(VEX_SaveLoad::kFileName);
    // A missing file and one that does not parse both come back as JSON null.
    return text ? platform::Json::Parse(*text).value_or(nullptr) : nullptr;
  }
  bool SavedClaimed(int index) const {
    return File()["dailyRewardsData"]["rewards"][index]["isClaimed"].get<bool>();
  }
  int ClaimCount() const { return Obj("/Probe")->GetComponent<stunt::test::TestProbe>()->count; }

  VEX_DailyRewards* calendar = nullptr;
};

TEST_F(DailyRewardsTest, FirstStartWritesAFreshCalendarAndOffersDayOneAtOnce) {
  Open();
  const auto saved = File()["dailyRewardsData"];
  ASSERT_EQ(saved["rewards"].size(), 7u);
  EXPECT_EQ(saved["rewards"][0]["name"], "Day 1");
  EXPECT_EQ(saved["rewards"][6]["name"], "Day 7");
  EXPECT_FALSE(saved["rewards"][0]["isClaimed"].get<bool>());
  // The text of DateTime::MinValue() stands for "never claimed", which is why the first reward is
  // available without a wait.
  EXPECT_EQ(saved["lastRewardClaimTime"], "01/01/0001 00:00:00");

  EXPECT_TRUE(calendar->isRewardAvailable);
  // Zero-based: index 0 is the card labelled "DAY 1".
  EXPECT_EQ(calendar->currentRewardDay, 0);
  EXPECT_TRUE(log.Contains("  --- isRewardAvailable = True"));
  EXPECT_TRUE(PanelShown()) << "an available reward opens the calendar by itself";
  EXPECT_EQ(Status(), "CLAIM YOUR REWARD!");
  EXPECT_TRUE(Interactable("Claim"));
  EXPECT_TRUE(Interactable("Double"));
  EXPECT_EQ(CardColour(1), calendar->unclaimedAvailableColor);
  EXPECT_EQ(TextAt("/Calendar/Panel/Card1/Text Day"), "DAY 1");
  EXPECT_EQ(TextAt("/Calendar/Panel/Card7/Text Day"), "DAY 7");
  EXPECT_EQ(CardReward(1), "500 Coins");
  EXPECT_EQ(CardReward(2), "KTM RC 125");
  // The card shows the configured fraction, although a claim pays only the whole 150.
  EXPECT_EQ(CardReward(3), "150.7 Coins");
  EXPECT_EQ(CardReward(6), "150.5 Coins");
  EXPECT_EQ(TextAt("/Calendar/Panel/Coins"), "0");
}

TEST_F(DailyRewardsTest, ClaimingDayOnePaysSavesAndStartsTheWait) {
  Open();
  ClickClaim();
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  const auto file = File();
  EXPECT_EQ(file["Coins"], 500);
  EXPECT_TRUE(SavedClaimed(0));
  EXPECT_FALSE(SavedClaimed(1));
  // The stored text is month/day/year with a 24-hour time, the form that ToText() writes.
  EXPECT_EQ(file["dailyRewardsData"]["lastRewardClaimTime"], "01/01/2024 20:00:00");
  EXPECT_FALSE(Interactable("Claim"));
  EXPECT_FALSE(Interactable("Double"));
  EXPECT_TRUE(Obj("/Calendar/Collect")->activeSelf());
  EXPECT_EQ(TextAt("/Calendar/Collect/Text Info"), "You've Got 500 Coins");
  EXPECT_EQ(ClaimCount(), 1);
  Frames(1);
  EXPECT_EQ(TextAt("/Calendar/Panel/Coins"), "500");

  // The counter starts a second after the grant and ends on the whole balance.
  Seconds(1 + CoinsCounter::kSteps * 0.05 + 0.2);
  EXPECT_EQ(TextAt("/Counter/Label"), "500");

  // Showing the panel recomputes the offer; the checks after it see day index 1 and the start of
  // the wait.
  calendar->ShowDailyRewardsPanel(true);
  EXPECT_FALSE(calendar->isRewardAvailable);
  EXPECT_EQ(calendar->currentRewardDay, 1);
  EXPECT_EQ(CardColour(1), calendar->claimedColor);
  EXPECT_EQ(CardColour(2), calendar->unclaimedAvailableColor);
  // World seconds do not move the fake clock, so the full 24 hours are still left despite the
  // frames above, less the second the countdown takes off at once.
  EXPECT_EQ(Status(), "COME BACK IN 23:59:59 FOR YOUR NEXT REWARD");
  Seconds(2);
  EXPECT_EQ(Status(), "COME BACK IN 23:59:57 FOR YOUR NEXT REWARD");
}

TEST_F(DailyRewardsTest, TheNextDayComesTwentyFourHoursAfterTheClaimNotAtMidnight) {
  struct Case {
    TimeSpan sinceClaim;
    bool available;
  };
  const Case cases[] = {
      {TimeSpan::FromParts(0, 4, 0, 0), false},     // midnight after a claim at 20:00
      {TimeSpan::FromParts(0, 23, 59, 59), false},  // one second short
      {TimeSpan::FromParts(1, 0, 0, 0), true},      // 20:00 the next day
      {TimeSpan::FromParts(3, 2, 0, 0), true},      // three days away
  };
  // Written once for all cases: none of them claims, so each restart reads the same single claimed
  // day.
  WriteSave(1, At(2024, 1, 1, 20));
  for (const Case& c : cases) {
    // The clock has to be set before the restart, since the calendar works out its offer while it
    // opens.
    services->fakeClock->Set(At(2024, 1, 1, 20) + c.sinceClaim);
    Restart();
    EXPECT_EQ(calendar->isRewardAvailable, c.available) << c.sinceClaim.TotalDays() << " days";
    EXPECT_EQ(PanelShown(), c.available);
    EXPECT_EQ(Interactable("Claim"), c.available);
    EXPECT_EQ(calendar->currentRewardDay, 1) << "missed days only keep the next day waiting";
  }
}

TEST_F(DailyRewardsTest, AfterDaysAwayOnlyTheNextDayIsClaimed) {
  WriteSave(2, At(2024, 1, 1, 20), 100);
  // Three days and 13 hours after the claim, yet only one day is on offer and one is paid.
  services->fakeClock->Set(At(2024, 1, 5, 9));
  Open();
  ClickClaim();
  EXPECT_TRUE(SavedClaimed(2));
  EXPECT_FALSE(SavedClaimed(3));
  // The 100 saved coins plus 150.
  EXPECT_EQ(File()["Coins"], 250) << "150.7 pays 150";
  EXPECT_EQ(File()["dailyRewardsData"]["lastRewardClaimTime"], "01/05/2024 09:00:00");
  // Recomputes the offer after the claim. The new wait counts from 09:00 on the 5th, so the days
  // missed earlier do not make the next one available.
  calendar->InitDailyRewards();
  EXPECT_FALSE(calendar->isRewardAvailable);
  EXPECT_EQ(calendar->currentRewardDay, 3);
}

TEST_F(DailyRewardsTest, DoubledClaimsTruncateBeforeDoubling) {
  struct Case {
    int day;  // index of the day on offer
    bool doubled;
    int paid;
    const char* info;
  };
  // The fractions expose the order of the steps: 150.7 is cut to 150 and doubled to 300, whereas
  // doubling first would give 301.4 and pay 301. The same holds for the 150.5 of index 5.
  const Case cases[] = {
      {0, true, 1000, "You've Got 1000 Coins"}, {0, false, 500, "You've Got 500 Coins"},
      {2, false, 150, "You've Got 150 Coins"},  {2, true, 300, "You've Got 300 Coins"},
      {5, true, 300, "You've Got 300 Coins"},
  };
  for (const Case& c : cases) {
    // The claim lies 36 hours before the clock's 20:00 on 1 January, so every case has a reward
    // ready. The 40 coins show that a claim adds to the balance instead of replacing it.
    WriteSave(c.day, At(2023, 12, 31, 8), 40);
    Restart();
    ASSERT_EQ(calendar->currentRewardDay, c.day);
    calendar->ClaimReward(c.doubled);
    EXPECT_EQ(File()["Coins"], 40 + c.paid) << "day " << c.day << " doubled " << c.doubled;
    EXPECT_EQ(TextAt("/Calendar/Collect/Text Info"), c.info);
  }
}

TEST_F(DailyRewardsTest, TheMenuDoublesOnlyAfterItsOwnVideo) {
  struct Case {
    int pending;  // "IDis" when the video completes
    int coins;
    bool dayClaimed;
  };
  // The same callback serves several videos, and the pending number decides: the daily one pays
  // 500 doubled and claims the day, the coin one pays AdReward and leaves the day alone, and 9
  // does neither.
  const Case cases[] = {
      {VEX_MainMenu::kDailyRewardVideo, 1000, true},
      {VEX_MainMenu::kCoinVideo, VEX_MainMenu::AdReward, false},
      {9, 0, false},  // car selection's video
  };
  for (const Case& c : cases) {
    // Starting from no coins makes the saved balance equal to what the video paid.
    WriteSave(0, DateTime::MinValue());
    Restart();
    VEX_MainMenu* menu = world->CreateObject("Menu")->AddComponent<VEX_MainMenu>();
    Frames(1);
    PreferenceKeys::IDis.Set(services->preferences, c.pending);
    menu->RewardedVideoCompleted();
    EXPECT_EQ(File()["Coins"], c.coins) << "IDis " << c.pending;
    EXPECT_EQ(SavedClaimed(0), c.dayClaimed) << "IDis " << c.pending;
  }
}

TEST_F(DailyRewardsTest, CarPrizesWriteTheirKeysOnlyOnTheirDays) {
  struct Case {
    int day;
    const PreferenceKeys::Key<int>* key;  // null: nothing granted
    const char* info;
  };
  // The helmet has no key of its own: its day is marked as claimed and the message shown, but
  // neither car key is written.
  const Case cases[] = {
      {1, &PreferenceKeys::KTM_RC_125, "You've Unlocked KTM RC 125"},
      {4, nullptr, "You've Unlocked Helmet"},
      {6, &PreferenceKeys::Suzuki_Gixxer, "You've Unlocked Suzuki Gixxer"},
  };
  for (const Case& c : cases) {
    // Preferences survive Restart(), so a key granted in an earlier case would otherwise spoil the
    // IsSet checks below.
    services->preferences.DeleteAll();
    WriteSave(c.day, At(2023, 12, 31, 8), 70);
    Restart();
    EXPECT_FALSE(Interactable("Double")) << "a car is not doubled";
    EXPECT_TRUE(Interactable("Claim"));
    ClickClaim();
    EXPECT_TRUE(SavedClaimed(c.day));
    EXPECT_EQ(File()["Coins"], 70);
    EXPECT_EQ(TextAt("/Calendar/Collect/Text Info"), c.info);
    EXPECT_EQ(PreferenceKeys::KTM_RC_125.IsSet(services->preferences), c.day == 1);
    EXPECT_EQ(PreferenceKeys::Suzuki_Gixxer.IsSet(services->preferences), c.day == 6);
    if (c.key) {
      EXPECT_EQ(c.key->Get(services->preferences), 1);
    }
  }
}

TEST_F(DailyRewardsTest, WithEveryDayClaimedTheDayOnOfferIsGrantedAgainEachDay) {
  // In the same run: the last day stays on offer.
  WriteSave(6, At(2023, 12, 31, 8));
  Open();
  ASSERT_EQ(calendar->currentRewardDay, 6);
  ClickClaim();
  EXPECT_EQ(PreferenceKeys::Suzuki_Gixxer.Get(services->preferences), 1);
  services->fakeClock->Advance(TimeSpan::FromDays(1));
  calendar->ShowDailyRewardsPanel(true);
  EXPECT_TRUE(calendar->isRewardAvailable);
  // No unclaimed day is left to move to, so the index stays at 6 instead of running past the seven
  // days.
  EXPECT_EQ(calendar->currentRewardDay, 6);
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(CardColour(day), calendar->claimedColor);

  // After a restart the offer is back on the first day, and it pays again.
  services->fakeClock->Advance(TimeSpan::FromDays(1));
  // The index itself is not kept across the restart, and with every saved day claimed the offer
  // falls back to 0.
  Restart();
  EXPECT_TRUE(calendar->isRewardAvailable);
  EXPECT_EQ(calendar->currentRewardDay, 0);
  EXPECT_EQ(CardColour(1), calendar->claimedColor);
  ClickClaim();
  // Day one's 500 are the only coins: the save began with none and the car added none.
  EXPECT_EQ(File()["Coins"], 500);
}

TEST_F(DailyRewardsTest, AClockSetBackHoldsTheRewardUntilADayAfterTheClaim) {
  WriteSave(1, At(2024, 1, 2, 20));
  services->fakeClock->Set(At(2024, 1, 1, 12));  // 32 hours before the claim
  Open();
  EXPECT_FALSE(calendar->isRewardAvailable);
  // 32 hours back is -1.33 days, logged as -1: the count is cut towards zero, not rounded down to
  // -2.
  EXPECT_TRUE(log.Contains("DAYS PASSED ==== -1  --- isRewardAvailable = False"));
  EXPECT_FALSE(PanelShown());
  services->fakeClock->Set(At(2024, 1, 3, 19, 59, 59));
  calendar->ShowDailyRewardsPanel(true);
  EXPECT_FALSE(calendar->isRewardAvailable);
  // One second is left, and the countdown takes it off before its first text, so zeros show while
  // the reward is still held back.
  EXPECT_EQ(Status(), "COME BACK IN 0:0:0 FOR YOUR NEXT REWARD");
  services->fakeClock->Set(At(2024, 1, 3, 20));
  calendar->ShowDailyRewardsPanel(true);
  EXPECT_TRUE(calendar->isRewardAvailable);
  EXPECT_EQ(Status(), "CLAIM YOUR REWARD!");
}

TEST_F(DailyRewardsTest, TheCalendarSurvivesARestartThroughTheSaveFile) {
  Open();
  ClickClaim();
  services->fakeClock->Advance(TimeSpan::FromHours(3));
  Restart();
  EXPECT_TRUE(calendar->rewards[0].claimed);
  EXPECT_FALSE(calendar->rewards[1].claimed);
  EXPECT_EQ(calendar->currentRewardDay, 1);
  EXPECT_FALSE(calendar->isRewardAvailable);
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  // With no reward available the calendar did not open by itself, so it is shown here to start the
  // countdown text.
  calendar->ShowDailyRewardsPanel(true);
  // 24 hours less the 3 that passed is 21, shown one second lower.
  EXPECT_EQ(Status(), "COME BACK IN 20:59:59 FOR YOUR NEXT REWARD");
  EXPECT_EQ(CardColour(1), calendar->claimedColor);
}

TEST_F(DailyRewardsTest, SavedDaysAreMatchedByPositionNotByName) {
  GameStartup::InitializeGame();
  auto record = std::make_shared<VEX_DailyRewardsSaveableData>();
  // Neither name occurs in the fixture, and only two entries are saved for seven days; the flags
  // still land on the first two.
  record->rewards = {{"Monday", true}, {"Tuesday", false}};
  record->lastRewardClaimTime = At(2024, 1, 1, 10).ToText();
  SaveData::Instance->dailyRewardsData = record;
  VEX_SaveLoad::SaveProgress();
  Open();
  EXPECT_TRUE(calendar->rewards[0].claimed);
  EXPECT_FALSE(calendar->rewards[1].claimed);
  EXPECT_EQ(calendar->currentRewardDay, 1);
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeCountsAsNeverClaimed) {
  WriteSave(1, At(2024, 1, 1, 19));
  // A 12-hour form that ToText() does not write. The claim is only an hour old, so if the text
  // were read the reward would still be waiting.
  SaveData::Instance->dailyRewardsData->lastRewardClaimTime = "1/1/2024 7:00:00 PM";
  VEX_SaveLoad::SaveProgress();
  Open();
  EXPECT_TRUE(log.Contains("is not a date; it counts as never claimed"));
  EXPECT_TRUE(calendar->isRewardAvailable);
  // Only the time is discarded: the claimed flag of the first day still counts, and the offer is
  // the second.
  EXPECT_EQ(calendar->currentRewardDay, 1);
}

TEST_F(DailyRewardsTest, WithoutALiveSaveTheCalendarNeitherLoadsNorPays) {
  // The scene is loaded without GameStartup, so there is no record to load from.
  ASSERT_TRUE(world->LoadScene("Calendar"));
  Frames(1);
  calendar = VEX_DailyRewards::Instance.Get();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(log.Contains("there is no live save record"));
  EXPECT_FALSE(PanelShown());
  calendar->ClaimReward(false);
  EXPECT_TRUE(log.Contains("no live save record to claim a reward into"));
  EXPECT_FALSE(Obj("/Calendar/Collect")->activeSelf());
  // The refused claim also creates no save file.
  EXPECT_FALSE(services->dataFolder.Read(VEX_SaveLoad::kFileName).has_value());
}

TEST_F(DailyRewardsTest, ACalendarCreatedBeforeTheStartUpReadsTheSaveWhenItFirstRefreshes) {
  WriteSave(3, At(2023, 12, 31, 8), 10);
  // Dropping the world and statics leaves the three claimed days in the file alone, not in memory.
  world.reset();
  platform::ProcessStatics::ResetAll();
  world = MakeWorld(std::string(STUNT_TEST_FIXTURES) + "/../rewards/fixtures");
  world->SetServices(services.get());
  ASSERT_TRUE(world->LoadScene("Calendar"));
  Frames(1);
  calendar = VEX_DailyRewards::Instance.Get();
  ASSERT_NE(calendar, nullptr);
  GameStartup::InitializeGame();
  // The refresh is the first point at which a live record exists for this calendar to read.
  calendar->ShowDailyRewardsPanel(true);
  EXPECT_EQ(calendar->currentRewardDay, 3);
  ClickClaim();
  // The three earlier days must still be claimed in the file. A calendar that had kept its empty
  // state would have overwritten them with unclaimed ones when it saved this claim.
  for (int day = 0; day < 4; ++day) EXPECT_TRUE(SavedClaimed(day)) << day;
  EXPECT_FALSE(SavedClaimed(4));
  // The 10 saved coins plus the 1000 of day index 3.
  EXPECT_EQ(File()["Coins"], 1010);
}

TEST_F(DailyRewardsTest, TheDebugClockDecidesTheOfferButClaimsKeepTheRealTime) {
  Open();
  ClickClaim();
  platform::GameObject* debug = world->CreateObject("Debug");
  // Hidden first, so the later check shows that InitDailyRewards() itself turned the panel on.
  debug->SetActive(false);
  calendar->debugPanel = debug;
  calendar->isDebug = true;
  services->fakeClock->Advance(TimeSpan::FromHours(5));
  calendar->InitDailyRewards();
  EXPECT_TRUE(debug->activeSelf());
  EXPECT_FALSE(calendar->isRewardAvailable) << "the debug clock stayed at the creation time";
  // Moves the debug clock from 20:00 on the 1st to 20:00 on the 2nd, exactly 24 hours after the
  // claim, without touching the real one.
  calendar->AdvanceOneDay();
  EXPECT_TRUE(calendar->isRewardAvailable);
  ClickClaim();
  // The real clock stood at 20:00 plus 5 hours, so the saved time is 01:00 on the 2nd, not the
  // debug clock's 20:00.
  EXPECT_EQ(File()["dailyRewardsData"]["lastRewardClaimTime"], "01/02/2024 01:00:00");
  EXPECT_TRUE(SavedClaimed(1));
}

TEST(DailyRewardsText, AmountsShowWithoutTrailingZeros) {
  struct Case {
    float amount;
    const char* text;
  };
  // Only zeros after the decimal point are dropped, so 1000 keeps its own. A float cannot hold
  // 150.7 exactly, yet the text must not show the difference.
  const Case cases[] = {{1000, "1000"}, {150.5f, "150.5"}, {150.7f, "150.7"}, {0, "0"}, {25, "25"}};
  for (const Case& c : cases) EXPECT_EQ(VEX_DailyRewards::AmountText(c.amount), c.text);
}

}  // namespace
