// ReviveController on the course fixture's level scene: the video button's marker, the revive
// paid by any completed video once the marker is set, nothing without it or while disabled, no
// video ready, and the refusal.
#include "endless/ReviveController.h"

#include <gtest/gtest.h>

#include "ads/VEX_AdsManager.h"
#include "course/CourseTest.h"
#include "persistence/PreferenceKeys.h"

namespace stunt::test {
namespace {

class ReviveControllerTest : public CourseTest {
 protected:
  void SetUp() override {
    MakeAds();
    StartLevel(1, 1);
    revive = ReviveController::instance.Get();
    ASSERT_NE(revive, nullptr);
    ASSERT_NE(player, nullptr);
  }
  /// Lives spent: the next crash offers the revive.
  void SpendLives() {
    // With no lives left, Reset opens the revive panel. The car is first moved to x = 140, away
    // from Saveposition, so a later CarAtRestart can only come from a revive. A failed assertion
    // here leaves only this helper; the calling test runs on.
    manager->live = 0;
    Car().transform().SetPosition({140, 1, 0});
    player->Reset();
    ASSERT_TRUE(PanelShown());
  }
  bool PanelShown() const { return Shown("/Canvas/RevivePanel"); }
  // Reads the stored preference, so a test sees what the button saved, not the controller's own
  // state.
  int VideoMarker() const { return PreferenceKeys::Video.Get(services->preferences); }
  bool CarAtRestart() const {
    return glm::length(Car().transform().position() - player->Saveposition) < 1e-4f;
  }

  ReviveController* revive = nullptr;
};

TEST_F(ReviveControllerTest, TheVideoButtonMarksTheVideoAndItsCompletionRevives) {
  SpendLives();
  revive->ShowReviveVide();
  EXPECT_EQ(VideoMarker(), 2);
  WatchVideo();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Player::RevivalPanneloption, 1);
  // The revive option is set as soon as the video completes; the car's return is checked two
  // frames later.
  Frames(2);
  EXPECT_TRUE(CarAtRestart());
  // The revive gives no life back: the count stays at 0 while the run goes on.
  EXPECT_EQ(manager->live, 0);
  EXPECT_TRUE(gm().GameStatus.empty());
}

TEST_F(ReviveControllerTest, OnceMarkedAnyCompletedVideoRevivesTheCar) {
  // Writes the same 2 the button stores, without opening the panel or spending lives, so the
  // marker alone links the video to the revive.
  PreferenceKeys::Video.Set(services->preferences, 2);
  Car().transform().SetPosition({60, 1, 0});
  VEX_AdsManager::ShowRewardedVideo();  // another screen's video
  WatchVideo();
  EXPECT_EQ(Player::RevivalPanneloption, 1);
  Frames(2);
  EXPECT_TRUE(CarAtRestart());
}

TEST_F(ReviveControllerTest, WithoutTheMarkerOrWhileDisabledAVideoChangesNothing) {
  SpendLives();
  VEX_AdsManager::ShowRewardedVideo();
  WatchVideo();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Player::RevivalPanneloption, 0);

  // With the marker now set, the inactive object is the only thing left to stop the revive.
  PreferenceKeys::Video.Set(services->preferences, 2);
  revive->gameObject().SetActive(false);
  VEX_AdsManager::ShowRewardedVideo();
  WatchVideo();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Player::RevivalPanneloption, 0);
  EXPECT_FALSE(CarAtRestart());
}

TEST_F(ReviveControllerTest, WithNoVideoReadyThePanelStaysAndTheRefusalEndsTheRun) {
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  SpendLives();
  revive->ShowReviveVide();
  Frames(2);
  EXPECT_FALSE(Sim().showing());
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(gm().GameStatus.empty());

  // Refusing also closes the panel, but the option stays 0 and the status becomes "Loose", which
  // tells it from a revive.
  revive->ReviveNothanks();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(gm().GameStatus, "Loose");
  EXPECT_EQ(Player::RevivalPanneloption, 0);
}

}  // namespace
}  // namespace stunt::test
