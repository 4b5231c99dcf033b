// The race-mode lock: a paid video unlocks it for the process, presses the covered button and
// spares the next car selection its interstitial; nothing happens without a video.
#include <gtest/gtest.h>

#include "menus/SelectionTest.h"
#include "race/MultiplayerUnlockerRWD.h"

namespace stunt::test {
namespace {

// Drives the race-mode lock from a click on its overlay to the press of the button beneath, with a
// simulated video in between. The constructor nests the lock under a mode button that takes no
// clicks yet and counts that button's presses. Each test then plays or withholds a video and reads
// the count, the lock's visibility and two static flags. Those flags outlive the lock that set
// them and go back only with the process statics.
class MultiplayerUnlockerTest : public SelectionTest {
 protected:
  MultiplayerUnlockerTest() {
    LiveSave();
    platform::GameObject* mode = world->CreateObject("RaceMode");
    covered = mode->AddComponent<platform::Button>();
    covered->interactable = false;  // not yet earned by progress
    covered->onClick.Add(mode, std::function<void()>([this] { ++presses; }));
    platform::GameObject* lock = world->CreateObject("Lock", &mode->transform());
    overlay = lock->AddComponent<platform::Button>();
    unlocker = lock->AddComponent<MultiplayerUnlockerRWD>();
    // One frame lets the lock decide whether to show before a test clicks it.
    Frames(1);
  }

  platform::Button* covered = nullptr;
  platform::Button* overlay = nullptr;
  MultiplayerUnlockerRWD* unlocker = nullptr;
  int presses = 0;
};

TEST_F(MultiplayerUnlockerTest, APaidVideoUnlocksPressesTheModeButtonAndHidesTheLock) {
  // Taken before the click, so the closing comparison holds only if whatever was subscribed for
  // the video has been removed again.
  const size_t listening = MaxAdsManager::OnRewardedAdCompletedForMultiplayer.size();
  WatchVideo([&] { ASSERT_TRUE(overlay->Click()); });
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(MultiplayerUnlockerRWD::IsRwdUnlocked);
  EXPECT_TRUE(MultiplayerUnlockerRWD::isFromRewrededVideoNext);
  EXPECT_FALSE(unlocker->gameObject().activeInHierarchy());
  EXPECT_EQ(MaxAdsManager::OnRewardedAdCompletedForMultiplayer.size(), listening)
      << "stops listening once paid";
}

TEST_F(MultiplayerUnlockerTest, WithoutAVideoTheLockDoesNothing) {
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  Frames(1);
  // The click itself succeeds even with no video ready; it is the lock that then declines to act.
  ASSERT_TRUE(overlay->Click());
  Frames(2);
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(MaxAdsManager::OnRewardedAdCompletedForMultiplayer.size(), 0u);
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(MultiplayerUnlockerRWD::IsRwdUnlocked);
  EXPECT_TRUE(unlocker->gameObject().activeInHierarchy());
}

TEST_F(MultiplayerUnlockerTest, AVideoForAnotherRewardUnlocksNothing) {
  // A rewarded video is asked for here through the caller and not the overlay, so finishing a
  // video is not enough to open the lock.
  WatchVideo([&] { caller->showRewardedVideoAd(false); });
  EXPECT_FALSE(MultiplayerUnlockerRWD::IsRwdUnlocked);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(unlocker->gameObject().activeInHierarchy());
}

TEST_F(MultiplayerUnlockerTest, TheUnlockLastsForTheProcessOnly) {
  WatchVideo([&] { overlay->Click(); });
  // Switched off again so that the later check can pass only through the second lock's start, not
  // through what the first unlock left behind.
  covered->interactable = false;
  platform::GameObject* again = world->CreateObject("Lock2", &covered->transform());
  again->AddComponent<platform::Button>();
  again->AddComponent<MultiplayerUnlockerRWD>();
  Frames(1);
  EXPECT_FALSE(again->activeInHierarchy()) << "a later screen's lock starts hidden";
  EXPECT_TRUE(covered->interactable) << "and the mode's button takes clicks";
  platform::ProcessStatics::ResetAll();
  EXPECT_FALSE(MultiplayerUnlockerRWD::IsRwdUnlocked);
  EXPECT_FALSE(MultiplayerUnlockerRWD::isFromRewrededVideoNext);
}

TEST_F(MultiplayerUnlockerTest, AModeOpenedByProgressNeedsNoVideo) {
  // Unlike the fixture's button, this one is never made uninteractable. The lock hides on that
  // alone, and the process-wide flag stays false.
  platform::GameObject* earned = world->CreateObject("EarnedMode");
  earned->AddComponent<platform::Button>();
  platform::GameObject* lock = world->CreateObject("Lock", &earned->transform());
  lock->AddComponent<platform::Button>();
  lock->AddComponent<MultiplayerUnlockerRWD>();
  Frames(1);
  EXPECT_FALSE(lock->activeInHierarchy());
  EXPECT_FALSE(MultiplayerUnlockerRWD::IsRwdUnlocked);
}

}  // namespace
}  // namespace stunt::test
