// MoneyCounterAdd on the completion panel of the course fixture's level scene: the reward paid
// once per showing, the three count-ups and their steps, the end of the count, the level
// number, and the double-coins video.
#include "career/MoneyCounterAdd.h"

#include <gtest/gtest.h>

#include "ads/VEX_AdsManager.h"
#include "course/CourseTest.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Json.h"

namespace stunt::test {
namespace {

// Wins or fails a level in the course fixture's scene and watches the panel's three labels: 0 for
// the collected coins, 1 for the level reward, 2 for their total. The reward enters the saved
// balance when the panel is shown, and the count-up afterwards is display only, so the tests check
// balance and labels separately.
class MoneyCounterAddTest : public CourseTest {
 protected:
  static constexpr const char* kPanel = "/Canvas/LevelComplete";

  /// Wins career level 2 with `coins` collected and a panel paying `reward`; returns the game
  /// time the panel showed.
  double WinWithCoins(int coins, int reward = 50) {
    StartLevel(1, 2);
    counter = Object(kPanel)->GetComponent<MoneyCounterAdd>();
    // Both amounts must be set before the win, because the panel pays and fills its list as soon
    // as it is shown.
    counter->levelCompleteReward = reward;
    manager->CoinsCOunt = coins;
    gm().TaskComplete();
    // The panel comes some time after the win, so this polls, for at most 600 frames, and returns
    // the exact time the count's delay is measured from.
    for (int n = 0; n < 600 && !Shown(kPanel); ++n) Frames(1);
    EXPECT_TRUE(Shown(kPanel));
    return world->time().gameTime();
  }
  std::string Label(int i) const { return counter->rewradMoneyText[i]->text(); }
  /// Every value label `i` shows until the panel's buttons appear.
  std::vector<std::string> CountOn(int i) {
    // Repeated values are stored once and empty text is skipped, so the list holds the changes and
    // not the frames. The limit of 2000 frames ends the loop if the buttons never come.
    std::vector<std::string> shown;
    for (int n = 0; n < 2000 && !Shown(std::string(kPanel) + "/Buttons"); ++n) {
      Frames(1);
      if (!Label(i).empty() && (shown.empty() || shown.back() != Label(i))) {
        shown.push_back(Label(i));
      }
    }
    return shown;
  }

  MoneyCounterAdd* counter = nullptr;
};

TEST_F(MoneyCounterAddTest, TenCollectedCoinsCountThreeSixNineTenAndTheRewardIsPaidOncePerShowing) {
  save().Coins = 5;
  const double shown = WinWithCoins(10);
  EXPECT_EQ(save().Coins, 55) << "the reward of 50, not the collected coins";
  EXPECT_EQ(counter->totalreward, 60);
  EXPECT_EQ(counter->addCointList, (std::vector<int>{10, 50, 60}));
  EXPECT_EQ(TextOf(std::string(kPanel) + "/LevelNo/Number"), "2");

  // One and a half frames before the 2 s are up, so rounding of the frame time cannot let the
  // first step in early.
  StepUntil(shown, 2 - 1.5 * kFrame);
  EXPECT_EQ(Label(0), "") << "a completion panel counts after 2 s";
  // The coins count in three steps of 10 / 3 = 3 in whole numbers, giving 3, 6 and 9, and the
  // exact amount is written at the end.
  EXPECT_EQ(CountOn(0), (std::vector<std::string>{"3", "6", "9", "10"}));
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Buttons"));
  EXPECT_EQ(Label(0), "10");
  EXPECT_EQ(Label(1), "50");
  EXPECT_EQ(Label(2), "60");
  EXPECT_TRUE(counter->addCointList.empty());
  EXPECT_TRUE(platform::AudioListener::pause());
  // One tone per step: 3 steps for the coins and 30 each for the reward and the total.
  EXPECT_EQ(recorder->Plays("tone:2000:0.05", "LevelComplete"), 3 + 30 + 30);
  EXPECT_EQ(save().Coins, 55) << "counting pays nothing";

  Object(kPanel)->SetActive(false);
  Object(kPanel)->SetActive(true);
  EXPECT_EQ(save().Coins, 105) << "showing the panel again pays again";
}

// With 30 steps, 20 / 30 is 0 in whole numbers, so the label stays at "0" until the final write
// sets "20".
TEST_F(MoneyCounterAddTest, AnAmountBelowItsStepsCountsZerosThenJumps) {
  WinWithCoins(0, 20);
  std::vector<std::string> reward = CountOn(1);
  ASSERT_FALSE(reward.empty());
  EXPECT_EQ(reward.front(), "0");
  EXPECT_EQ(reward.back(), "20");
  EXPECT_EQ(reward.size(), 2u) << "0 on every step, then the whole amount";
}

TEST_F(MoneyCounterAddTest, AFailurePanelCountsAfterOneSecondAndFreeModeHidesTheLevelNumber) {
  save().ModeNo = 3;
  StartLevel(3, 4);
  counter = Object(kPanel)->GetComponent<MoneyCounterAdd>();
  // Has to be cleared before the panel is shown; it shortens the wait before the count from 2 s to
  // 1 s.
  counter->complete = false;
  manager->CoinsCOunt = 30;
  const double shown = world->time().gameTime();
  Object(kPanel)->SetActive(true);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/LevelNo"));
  EXPECT_EQ(TextOf(std::string(kPanel) + "/LevelNo/Number"), "4");
  StepUntil(shown, 1 - 1.5 * kFrame);
  EXPECT_EQ(Label(0), "");
  StepUntil(shown, 1 + 0.5 * kFrame);
  // The first of three steps for 30 coins, 30 / 3 = 10, seen half a frame after the delay ends.
  EXPECT_EQ(Label(0), "10");
}

TEST_F(MoneyCounterAddTest, TheDoubleCoinsVideoPaysTheTotalAgainAndItsButtonGoesWhenPressed) {
  MakeAds();
  WinWithCoins(10);
  Frames(1);
  EXPECT_TRUE(Shown(std::string(kPanel) + "/DoubleCoins")) << "a video is ready";
  counter->DoubleReward();
  EXPECT_FALSE(Shown(std::string(kPanel) + "/DoubleCoins"));
  WatchVideo();
  // The win paid 50, and the video adds the whole total of 60, collected coins included, for a
  // balance of 110. The label doubles that total to 120.
  EXPECT_EQ(save().Coins, 50 + 60);
  EXPECT_EQ(Label(2), "120");
  Frames(2);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/DoubleCoins")) << "the offer is used";

  // Any other rewarded video completed while the panel shows pays its total too.
  VEX_AdsManager::ShowRewardedVideo();
  WatchVideo();
  EXPECT_EQ(save().Coins, 50 + 60 + 60);
}

// A full balance stays full: a level win and the double-coins video never wrap it negative.
TEST_F(MoneyCounterAddTest, AWinOnAFullBalanceKeepsItFull) {
  MakeAds();
  // The largest 32-bit int: adding the reward of 50 in plain int arithmetic would overflow.
  save().Coins = 2147483647;
  WinWithCoins(10);
  EXPECT_EQ(save().Coins, 2147483647);
  const auto file =
      platform::Json::Parse(services->dataFolder.Read(VEX_SaveLoad::kFileName).value_or(""));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ((*file)["Coins"], 2147483647) << "the saved balance is full too";
  Frames(1);
  counter->DoubleReward();
  WatchVideo();
  EXPECT_EQ(save().Coins, 2147483647);
}

TEST_F(MoneyCounterAddTest, WithoutAVideoTheButtonHidesAndPressingItStillUsesTheOffer) {
  MakeAds();
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  WinWithCoins(10);
  Frames(2);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/DoubleCoins"));
  // The press marks the offer as used although no video can play. When one becomes ready
  // afterwards, the button stays hidden, nothing is showing and the balance keeps just the reward
  // of 50.
  counter->DoubleReward();
  EXPECT_TRUE(counter->doublecoin);
  Sim().SetReady(platform::AdFormat::Rewarded, true);
  Frames(2);
  EXPECT_FALSE(Shown(std::string(kPanel) + "/DoubleCoins"));
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(save().Coins, 50);
}

}  // namespace
}  // namespace stunt::test
