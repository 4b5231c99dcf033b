// The selection screens' move to a level: the optional interstitial and its wait, the
// background load, and the fill bar that jumps to full at 90 %; and the menus' events.
#include "persistence/LevelLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "persistence/MenuAnalytics.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "support/WorldTest.h"

namespace {

// A selection screen reduced to what LevelStart needs: its handle and a fill bar, updated
// every frame while a handle exists.
class LoadingScreenProbe : public platform::Component {
  STUNT_COMPONENT(LoadingScreenProbe, platform::Component)

 public:
  void OnFrame() override {
    if (async) shown.push_back({async->progress(), LevelLoading::FillAmount(async->progress())});
  }
  struct Shown {
    float progress;
    float fill;
  };
  std::shared_ptr<platform::SceneLoad> async;
  std::vector<Shown> shown;
};
STUNT_REGISTER_COMPONENT(LoadingScreenProbe, "PersistenceLoadingScreenProbe")

class LevelLoadingTest : public stunt::test::WorldTest {
 protected:
  LevelLoadingTest() : WorldTest(STUNT_CONTENT_DIR) {
    // The screen survives the load so the test can read it afterwards.
    platform::GameObject* go = world->CreateObject("LevelSelection");
    world->KeepAcrossScenes(*go);
    screen = go->AddComponent<LoadingScreenProbe>();
  }
  LoadingScreenProbe* screen = nullptr;
};

TEST_F(LevelLoadingTest, TheInterstitialAndItsWaitComeBeforeTheBackgroundLoad) {
  struct Case {
    const char* what;
    bool LoadingSequence;
    float adWait;
    int adsShown;
    int framesBeforeLoad;  // frames after the start before the handle exists
  };
  const Case cases[] = {
      {"no loading sequence: load at once", false, 2, 0, 0},
      {"level selection: the next frame", true, 0, 1, 1},
      {"car selection: two seconds", true, 2, 1, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen->async.reset();
    int ads = 0;
    int sounds = 0;
    LevelLoading::Steps steps;
    steps.LoadingSequence = c.LoadingSequence;
    steps.adWait = c.adWait;
    steps.showAds = [&] { ++ads; };
    steps.beforeLoading = [&] { ++sounds; };
    screen->StartRoutine(LevelLoading::LevelStart(*world, Scenes::MainMenu, steps, screen->async));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(ads, c.adsShown);
    int frames = 0;
    while (!screen->async && frames < 300) {
      Frames(1);
      ++frames;
    }
    ASSERT_TRUE(screen->async);
    EXPECT_NEAR(frames, c.framesBeforeLoad, 1);
    EXPECT_EQ(screen->async->sceneName(), "MainMenu");
    Frames(3);
    EXPECT_TRUE(screen->async->isDone());
    EXPECT_EQ(world->activeScene().name(), "MainMenu");
  }
}

TEST_F(LevelLoadingTest, TheFillBarFollowsTheProgressAndIsFullFromNinetyPercent) {
  const std::pair<float, float> table[] = {
      {0.0f, 0.0f}, {0.45f, 0.45f}, {0.899f, 0.899f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  for (auto [progress, fill] : table) EXPECT_FLOAT_EQ(LevelLoading::FillAmount(progress), fill);

  screen->StartRoutine(LevelLoading::LevelStart(*world, Scenes::MainMenu, {}, screen->async));
  ASSERT_TRUE(screen->async);
  EXPECT_FLOAT_EQ(screen->async->progress(), 0.0f);
  Frames(3);
  // Parsed and waiting to be switched on (0.9, shown full), then active (1).
  ASSERT_EQ(screen->shown.size(), 3u);
  EXPECT_FLOAT_EQ(screen->shown[0].progress, 0.9f);
  EXPECT_FLOAT_EQ(screen->shown[0].fill, 1.0f);
  EXPECT_FLOAT_EQ(screen->shown[1].progress, 1.0f);
  EXPECT_FLOAT_EQ(screen->shown[1].fill, 1.0f);
}

TEST_F(LevelLoadingTest, MenuEventsAreOneCallWithTheirThreeTexts) {
  struct Case {
    MenuAnalytics::Event event;
    const char* name;
    const char* parameter;
    const char* value;
  };
  const Case cases[] = {
      {MenuAnalytics::MainMenuStarted, "mainmenu_started", "mainmenu_started", "started"},
      {MenuAnalytics::MainMenuEnd, "mainmenu_end", "mainmenu_end", "end"},
      {MenuAnalytics::LevelSelectionEnd, "levelselection_end", "levelselection_end", "end"},
      {MenuAnalytics::PlayerSelectionStarted, "player_selection_started",
       "player_selection_started", "started"},
      {MenuAnalytics::PlayerSelectionEnded, "player_selection_ended", "player_selection_ended",
       "ended"},
      {MenuAnalytics::LevelSelectionStarted, "levelselection_started", "levelselection_started",
       "started"},
  };
  auto& analytics = services->analytics;
  for (const Case& c : cases) {
    analytics.Clear();
    c.event.SendTo(analytics);
    ASSERT_EQ(analytics.Events().size(), 1u);
    const platform::AnalyticsEvent& sent = analytics.Events().front();
    EXPECT_EQ(sent.name, c.name);
    EXPECT_EQ(sent.parameter, c.parameter);
    EXPECT_EQ(std::get<std::string>(sent.value), c.value);
  }
}

}  // namespace

// A scene the build cannot load leaves the screen usable: the error is logged and the loading
// overlay goes away, whether the scene is missing from the build table or only its file is.
class LevelLoadingFailureTest : public stunt::test::WorldTest {};

TEST_F(LevelLoadingFailureTest, ASceneThatCannotLoadHidesTheOverlay) {
  struct Case {
    const char* scene;
    bool started;  // a load was started (the scene is in the build table)
    const char* logged;
  };
  const Case cases[] = {
      {"Missing", true, "Missing.json could not be read"},
      {"Nowhere", false, "'Nowhere' couldn't be loaded because it is not in the build table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    platform::GameObject* overlay = world->CreateObject("Loading");
    auto* fill = world->CreateObject("Fill")->AddComponent<platform::Image>();
    std::shared_ptr<platform::SceneLoad> async = LevelLoading::Start(*world, c.scene, overlay);
    EXPECT_EQ(async != nullptr, c.started);
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      LevelLoading::Follow(async, fill, overlay);
    }
    EXPECT_FALSE(async);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(log.Contains(c.logged));
  }
}
