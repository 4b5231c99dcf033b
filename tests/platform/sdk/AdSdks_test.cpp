// The world's ad SDKs: loads count game time (the time scale slows or halts them), ads on
// screen count real time, notifications arrive before the components' OnFrame, and a
// full-screen ad pauses the application while it covers the game.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

/// Journals the application pauses and whether the interstitial had loaded by its OnFrame.
class PauseWatcher : public platform::Component {
  STUNT_COMPONENT(PauseWatcher, platform::Component)
 public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnFrame() override {
    if (loadedAt < 0 && loaded) loadedAt = world().time().frameCount();
  }
  void Loaded(const platform::AdInfo&) {
    loaded = true;
    deliveredAt = world().time().frameCount();
  }
  std::vector<bool> pauses;
  bool loaded = false;
  int64_t deliveredAt = -1;
  int64_t loadedAt = -1;
};
STUNT_REGISTER_COMPONENT(PauseWatcher, "PauseWatcher")

class AdSdksTest : public WorldTest {
 protected:
  platform::AdSdks& sdks = world->System<platform::AdSdks>();
  platform::SimulatedAdNetwork& sim = sdks.simulated();
  platform::MediationSdk& max = sdks.mediation();
};

TEST_F(AdSdksTest, LoadsCountGameSeconds) {
  sim.SetLoadDelay(AdFormat::Interstitial, 1);
  auto* w = world->CreateObject("W")->AddComponent<PauseWatcher>();
  max.InterstitialEvents().loaded.Add(w, &PauseWatcher::Loaded);
  world->time().SetTimeScale(0.5f);
  max.LoadInterstitial("in");
  Seconds(1.9);
  EXPECT_FALSE(w->loaded) << "1 s of game time takes 2 s at half speed";
  Seconds(0.2);
  EXPECT_TRUE(w->loaded);
  EXPECT_EQ(w->loadedAt, w->deliveredAt) << "delivered before OnFrame of the same frame";

  world->time().SetTimeScale(platform::Time::kSmallestScale);
  max.ShowInterstitial("in");
  max.LoadRewardedAd("rw");
  Seconds(30);
  EXPECT_FALSE(max.IsRewardedAdReady("rw")) << "halted game time holds loads";
  EXPECT_EQ(sim.screenAd().secondsLeft, 0) << "the ad's countdown runs in real time";
}

TEST_F(AdSdksTest, AFullScreenAdPausesTheApplicationWhileItIsUp) {
  sim.SetLoadDelay(AdFormat::Interstitial, 0);
  auto* w = world->CreateObject("W")->AddComponent<PauseWatcher>();
  max.LoadInterstitial("in");
  Frames(1);
  max.ShowInterstitial("in");
  Frames(1);
  EXPECT_EQ(w->pauses, (std::vector<bool>{true}));
  sim.Close();
  Frames(1);
  EXPECT_EQ(w->pauses, (std::vector<bool>{true, false}));

  sim.SetPausesApplication(false);
  max.LoadInterstitial("in");
  Frames(1);
  max.ShowInterstitial("in");
  Frames(1);
  sim.Close();
  Frames(1);
  EXPECT_EQ(w->pauses.size(), 2u);
}

// A full-screen ad takes the back key (the platform's, or Escape): the game below never sees
// it, and the ad closes once its close button shows, not before.
TEST_F(AdSdksTest, TheBackKeyClosesAnAdOnceItCanClose) {
  struct Case {
    const char* what;
    bool escape;  // Escape on a keyboard, else the platform's back key
  };
  for (const Case c : {Case{"platform back key", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.what);
    sim.SetLoadDelay(AdFormat::Interstitial, 0);
    sim.SetShowSeconds(AdFormat::Interstitial, 2);
    max.LoadInterstitial("in");
    Frames(1);
    max.ShowInterstitial("in");
    Frames(1);
    ASSERT_TRUE(sim.showing());
    auto press = [&] {
      if (c.escape) {
        world->input().ReportKey(platform::Key::Escape, true);
        world->input().ReportKey(platform::Key::Escape, false);
      } else {
        services->application.SetBackKeyPressed(true);
      }
      Frames(1);
      const bool gameSaw = world->input().GetKeyDown(platform::Key::Escape) ||
                           services->application.BackKeyPressed();
      services->application.SetBackKeyPressed(false);
      return gameSaw;
    };
    EXPECT_FALSE(press()) << "the ad takes the key";
    EXPECT_TRUE(sim.showing()) << "no close button yet";
    Seconds(2);
    EXPECT_FALSE(press());
    EXPECT_FALSE(sim.showing());
    EXPECT_TRUE(press()) << "with no ad up the key is the game's";
  }
}

}  // namespace
}  // namespace stunt::test
