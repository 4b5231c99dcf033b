// Level selection: which level buttons are playable per mode and counter, which mode buttons
// progress opens, the buttons bound in level order, and the moves on to a level, free mode,
// the endless mode and back.
#include "menus/VEX_LevelSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectionTest.h"
#include "ads/VEX_AdsManager.h"
#include "panels/InactiveLook.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSource.h"

namespace stunt::test {
namespace {

// Drives the level selection screen on the fixture scene, then checks the layout of the game's own
// scene. OpenScreen puts a save in place before the scene loads; a test then changes mode or
// clicks a button by its path. Results are read back from the buttons themselves through Playable
// and HiddenFrom, and from the save, GameManager and the screen's pending load.
// LevelSelectionContentTest stands apart, with its own content, no ad objects and no clicks.
class LevelSelectionTest : public SelectionTest {
 protected:
  // The save is replaced first, because the grid is laid out from it when the scene opens. Each
  // call starts from a new SaveData and reloads the scene, so a loop over cases can call it again;
  // use the newly returned reference then, not an older one. Of GameManager it sets only
  // Initialized.
  VEX_LevelSelection& OpenScreen(const std::function<void(SaveData&)>& configure = {}) {
    LiveSave(configure);
    screen = &Open<VEX_LevelSelection>("LevelSelection", "LevelSelection");
    return *screen;
  }
  static std::string Level(int n) { return "/Canvas/Levels/" + std::to_string(n); }
  /// The playable levels, as "1-2": the first and last of one unbroken run from 1, and no
  /// other playable button.
  std::string Playable() const {
    // Counts up from level 1 to the first button that refuses a click; the second loop then
    // searches the rest. With 1, 2 and 5 clickable, last stops at 2 and the result is "gap before
    // 5". With none clickable it is "1-0".
    int last = 0;
    while (last < 60 && Clickable(Level(last + 1))) ++last;
    for (int n = last + 1; n <= 60; ++n) {
      if (Clickable(Level(n))) return "gap before " + std::to_string(n);
    }
    return "1-" + std::to_string(last);
  }
  // Gives the first level whose button is not shown. Levels start at 1, which leaves 0 free to
  // mean that all sixty are shown.
  int HiddenFrom() const {
    for (int n = 1; n <= 60; ++n) {
      if (!Shown(Level(n))) return n;
    }
    return 0;
  }

  // Null until OpenScreen has run, and replaced by each further call.
  VEX_LevelSelection* screen = nullptr;
};

TEST_F(LevelSelectionTest, EachModeOpensTheLevelsUpToItsCounter) {
  struct Case {
    const char* what;
    int mode, easy, time, multiplayer;
    const char* playable;
    int hiddenFrom;  // first hidden button, 0 for none
  };
  // Each mode reads its own counter, and the other columns are there to catch a mix-up: mega ramp
  // with career at 30 and its own counter at 7 opens seven levels. A counter past the end is cut
  // to the grid, so 55 gives "1-40". The multiplayer grid ends at 10, so hiding starts at 11.
  const Case cases[] = {
      {"fresh save, career", 1, 1, 1, 1, "1-1", 0},
      {"career level 1 won", 1, 2, 1, 1, "1-2", 0},
      {"career nearly done", 1, 60, 1, 1, "1-60", 0},
      {"mega ramp", 2, 30, 7, 1, "1-7", 41},
      {"mega ramp counter past its 40 levels", 2, 1, 55, 1, "1-40", 41},
      {"multiplayer", 5, 30, 30, 3, "1-3", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenScreen([&](SaveData& s) {
      s.EasyLevel = c.easy;
      s.TimeLevel = c.time;
      s.MultiplayerLevel = c.multiplayer;
    });
    screen->ModeSelection(c.mode);
    EXPECT_EQ(Playable(), c.playable);
    EXPECT_EQ(HiddenFrom(), c.hiddenFrom);
    EXPECT_FALSE(Shown(Level(1) + "/Lock"));
    // Level 8 is inside the smallest grid, which ends at 10, so its badge is never missing merely
    // because the button is hidden. The cases cover both states: career at 60 opens it, mega ramp
    // at 7 keeps it locked.
    EXPECT_EQ(Shown(Level(8) + "/Lock"), !Clickable(Level(8)));
  }
}

TEST_F(LevelSelectionTest, AFreshSaveOpensOnlyCareerLevelOneAndAWinOpensTheNext) {
  VEX_LevelSelection& s = OpenScreen();
  EXPECT_EQ(Playable(), "1-1") << "the grid opens on the saved mode";
  EXPECT_TRUE(Shown(Level(2) + "/Lock"));
  save().EasyLevel = 2;  // what the level end does after a win
  // The counter changed while the screen was open; choosing the mode again lays the grid out from
  // the new value.
  s.ModeSelection(1);
  EXPECT_EQ(Playable(), "1-2");
}

// Free mode and the endless mode have no grid: coming back from them, the screen lays out the
// career's, so exactly the career levels up to its counter are playable, and they play as
// career levels.
TEST_F(LevelSelectionTest, AfterFreeModeOrTheEndlessModeTheGridIsTheCareers) {
  for (const int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    // The three counters differ so that the result tells which one was used: "1-3" fits the
    // career's 3, not mega ramp's 9 or multiplayer's 5.
    VEX_LevelSelection& s = OpenScreen([&](SaveData& d) {
      d.ModeNo = mode;
      d.EasyLevel = 3;
      d.TimeLevel = 9;
      d.MultiplayerLevel = 5;
    });
    EXPECT_EQ(Playable(), "1-3");
    EXPECT_EQ(HiddenFrom(), 0);
    // The saved mode itself is turned back to 1, so a level started from this grid is not saved
    // under mode 3 or 4.
    EXPECT_EQ(save().ModeNo, 1);
    EXPECT_EQ(s.NextScene, Scenes::CarrerLevel);
  }
}

TEST_F(LevelSelectionTest, AnotherModeBringsBackTheLevelsMegaRampHid) {
  // At 45 the career reaches past mega ramp's 40 levels, so buttons 41 to 45 must come back
  // playable and not just visible.
  VEX_LevelSelection& s = OpenScreen([](SaveData& d) { d.EasyLevel = 45; });
  s.ModeSelection(2);
  EXPECT_EQ(HiddenFrom(), 41);
  s.ModeSelection(1);
  EXPECT_EQ(HiddenFrom(), 0);
  EXPECT_EQ(Playable(), "1-45");
}

TEST_F(LevelSelectionTest, UnlockedGridsOpenEveryPlayableLevel) {
  VEX_LevelSelection& s = OpenScreen();
  s.Locked = false;
  // With Locked off this number sets the limit instead of the save: the career counter is still 1,
  // yet forty levels open.
  s.PlayableLevels = 40;
  s.ModeSelection(1);
  EXPECT_EQ(Playable(), "1-40");
  EXPECT_TRUE(Shown(Level(41) + "/Lock") || !Clickable(Level(41)));
}

TEST_F(LevelSelectionTest, ModeButtonsOpenWithProgress) {
  struct Case {
    const char* what;
    int easy, time, multiplayer;
    bool mode2, mode3, mode4;
  };
  // A counter holds the next level to play, so level 5 won is stored as 6, and 5 is still one
  // short. The rows sit at the edges: mode2 opens at career 6 or multiplayer 3, mode3 is open at
  // career 11, and mode4 at mega ramp 21 or multiplayer 7.
  const Case cases[] = {
      {"fresh save", 1, 1, 1, false, false, false},
      {"career level 5 won", 6, 1, 1, true, false, false},
      {"career level 5 not yet won", 5, 5, 2, false, false, false},
      {"multiplayer level 2 won", 1, 1, 3, true, false, false},
      {"career level 10 won", 11, 1, 1, true, true, false},
      {"mega ramp level 20 won", 1, 21, 1, true, true, true},
      {"multiplayer level 6 won", 1, 1, 7, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenScreen([&](SaveData& s) {
      s.EasyLevel = c.easy;
      s.TimeLevel = c.time;
      s.MultiplayerLevel = c.multiplayer;
    });
    // mode2 to mode4 number the buttons, not the saved modes: Multiplayer is mode3 here, while its
    // grid is chosen with ModeSelection(5).
    EXPECT_EQ(Clickable("/Canvas/Modes/MegaRamp"), c.mode2);
    EXPECT_EQ(Shown("/Canvas/Modes/MegaRamp/Lock"), !c.mode2);
    EXPECT_EQ(Clickable("/Canvas/Modes/Multiplayer"), c.mode3);
    EXPECT_EQ(Shown("/Canvas/Modes/Multiplayer/Lock"), !c.mode3);
    EXPECT_EQ(Clickable("/Canvas/Modes/DeathRace"), c.mode4);
    EXPECT_EQ(Shown("/Canvas/Modes/DeathRace/Lock"), !c.mode4);
  }
}

TEST_F(LevelSelectionTest, LevelButtonsAreBoundInLevelOrderWithTheClickSound) {
  // The fixture lists the buttons shuffled; "10" sorts after "9", not after "1".
  VEX_LevelSelection& s = OpenScreen([](SaveData& d) { d.EasyLevel = 60; });
  ASSERT_EQ(s.LevelButtons.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(s.LevelButtons[i]->gameObject().name(), std::to_string(i + 1));
  }
  ASSERT_TRUE(Click(Level(12)));
  EXPECT_EQ(gm().CurrentLevel, 12);
  EXPECT_EQ(recorder->Plays("click"), 1);
  s.CacheButtons();  // binding again replaces the old handlers
  ASSERT_TRUE(Click(Level(3)));
  // One more than before the second binding. Had the old handlers stayed, this click would have
  // played the sound twice and the count would be 3.
  EXPECT_EQ(recorder->Plays("click"), 2);
  EXPECT_EQ(gm().CurrentLevel, 3);
}

TEST_F(LevelSelectionTest, AButtonNotNamedByANumberIsLeftOutWithALogLine) {
  VEX_LevelSelection& s = OpenScreen();
  platform::GameObject* odd = world->CreateObject("Bonus", &Object("/Canvas/Levels")->transform());
  odd->AddComponent<platform::Button>();
  // The button was added after the scene had bound its own, so binding must run again to meet it.
  s.CacheButtons();
  EXPECT_EQ(s.LevelButtons.size(), 60u);
  EXPECT_TRUE(log.Contains("level button /Canvas/Levels/Bonus is not named by a level number"));
}

TEST_F(LevelSelectionTest, APlayedLevelLoadsTheModesSceneBehindTheOverlay) {
  struct Case {
    int mode;
    const char* scene;
  };
  const Case cases[] = {{1, "CarrerLevel"}, {2, "MegaRampLevel"}, {5, "MultiPlayerLevel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    VEX_LevelSelection& s = OpenScreen();
    // Drops the events sent while the screen opened, so the count of one below belongs to the
    // click alone.
    services->analytics.Clear();
    s.ModeSelection(c.mode);
    EXPECT_EQ(save().ModeNo, c.mode);
    ASSERT_TRUE(Click(Level(1)));
    EXPECT_EQ(gm().CurrentLevel, 1);
    EXPECT_EQ(gm().SessionStatus, 1);
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    EXPECT_TRUE(Object("/Sounds/Engine")->GetComponent<platform::AudioSource>()->enabled());
    ASSERT_EQ(services->analytics.Events().size(), 1u);
    EXPECT_EQ(services->analytics.Events()[0].name, "levelselection_end");
    ASSERT_TRUE(s.async);
    // The load is still pending here, which lets the test read its target; the frames that follow
    // let it finish and change the active scene.
    EXPECT_EQ(s.async->sceneName(), c.scene);
    Frames(3);
    EXPECT_EQ(world->activeScene().name(), c.scene);
  }
}

TEST_F(LevelSelectionTest, TheLoadingSequenceAsksForAnInterstitialFirst) {
  VEX_LevelSelection& s = OpenScreen();
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 1) << "one on arrival";
  s.LoadingSequence = true;
  s.PlayLevel(1);
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 2);
  // With LoadingSequence on, PlayLevel returns before a load exists. The ad count has already gone
  // from 1 to 2, and the load appears one frame later.
  EXPECT_FALSE(s.async) << "the load waits a frame after the ad";
  Frames(1);
  EXPECT_TRUE(s.async);
}

TEST_F(LevelSelectionTest, FreeModeStartsCareerLevelOneWithItsModeSaved) {
  VEX_LevelSelection& s = OpenScreen();
  // Moves to mega ramp first, so that the mode and the scene checked below must come from the
  // click and not from the opening state.
  s.ModeSelection(2);
  gm().onFreeMode = true;
  ASSERT_TRUE(Click("/Canvas/Modes/FreeMode"));
  EXPECT_EQ(save().ModeNo, 3);
  EXPECT_FALSE(gm().onFreeMode);
  EXPECT_EQ(gm().CurrentLevel, 1);
  EXPECT_EQ(s.NextScene, Scenes::CarrerLevel);
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "CarrerLevel");
  // Read again after the scene change: the level must still find mode 3 in the save.
  EXPECT_EQ(SaveData::Instance->ModeNo, 3);
}

TEST_F(LevelSelectionTest, DeathRaceLoadsTheEndlessMode) {
  // The button has to be unlocked to take the click; on a fresh save it would refuse it.
  VEX_LevelSelection& s = OpenScreen([](SaveData& d) { d.EasyLevel = 21; });
  ASSERT_TRUE(Click("/Canvas/Modes/DeathRace"));
  EXPECT_EQ(save().ModeNo, 4);
  EXPECT_TRUE(Shown("/Canvas/Loading"));
  EXPECT_TRUE(Object("/Sounds/Engine")->GetComponent<platform::AudioSource>()->enabled());
  EXPECT_FALSE(Object("/Sounds/Music")->GetComponent<platform::AudioSource>()->enabled());
  ASSERT_TRUE(s.async);
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "Endless Mode");
}

TEST_F(LevelSelectionTest, BackAndTheBackKeyReturnToCarSelection) {
  VEX_LevelSelection& s = OpenScreen();
  s.BackBtn();
  EXPECT_TRUE(Shown("/Canvas/Loading"));
  ASSERT_TRUE(s.async);
  EXPECT_EQ(s.async->sceneName(), "PlayerSelection");

  // Escape on a keyboard and the platform's back key (a phone's, a gamepad's BACK) alike.
  for (const bool platformKey : {false, true}) {
    SCOPED_TRACE(platformKey ? "platform back key" : "Escape");
    // Loads the screen anew in each round, since the round before ended in car selection.
    OpenScreen();
    if (platformKey) {
      services->application.SetBackKeyPressed(true);
    } else {
      world->input().ReportKey(platform::Key::Escape, true);
    }
    Frames(1);
    // Both keys are released before the next frame, so the scene that follows does not see a key
    // still held down.
    services->application.SetBackKeyPressed(false);
    world->input().ReportKey(platform::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(world->activeScene().name(), "PlayerSelection");
  }
}

// A level on its way: the back key waits, so the player is not sent two ways at once.
TEST_F(LevelSelectionTest, TheBackKeyWaitsWhileALevelLoads) {
  VEX_LevelSelection& s = OpenScreen();
  // Opens the gap this test needs: for one frame the level has been chosen but its load has not
  // started. The back key is pressed in that frame, and the career level must still be what loads.
  s.LoadingSequence = true;
  s.PlayLevel(1);
  services->application.SetBackKeyPressed(true);
  Frames(1);
  services->application.SetBackKeyPressed(false);
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "CarrerLevel");
}

TEST_F(LevelSelectionTest, TheBalanceAndTheEnvironment) {
  VEX_LevelSelection& s = OpenScreen([](SaveData& d) { d.Coins = 1234; });
  Frames(1);
  EXPECT_EQ(TextAt("/Canvas/Coins"), "1234");
  // Nothing tells the screen about the change; the label must follow the save by itself within a
  // frame.
  save().Coins = 99;
  Frames(1);
  EXPECT_EQ(TextAt("/Canvas/Coins"), "99");
  // Only the chosen time of day wears its mark.
  std::vector<platform::GameObject*> marks;
  for (int n = 1; n <= 3; ++n) {
    marks.push_back(world->CreateObject("Mark" + std::to_string(n)));
    s.EnvironmentMarks.emplace_back(marks.back());
  }
  // Starts with 3 because a fresh process already has environment 1, so the first choice is a real
  // change.
  for (int chosen : {3, 1, 2}) {
    s.EnvironmentSelection(chosen);
    EXPECT_EQ(gm().CurrentEnvironment, chosen);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(marks[n - 1]->activeSelf(), n == chosen) << "chosen " << chosen << " mark " << n;
    }
  }
}

}  // namespace
}  // namespace stunt::test

namespace stunt::test {
namespace {

// The game's own scene: sixty level buttons with their lock badge where the screen looks for
// it, and the three progress-locked modes with theirs.
class LevelSelectionContentTest : public WorldTest {
 protected:
  LevelSelectionContentTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
  }
  ~LevelSelectionContentTest() override {
    // The world goes before the reset, so components destroyed with it cannot leave anything
    // behind in the fresh process state.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
};

TEST_F(LevelSelectionContentTest, TheGridHasSixtyLevelsWithTheirBadges) {
  world->LoadScene("LevelSelection");
  Frames(1);
  platform::GameObject* root = world->FindByPath("/LevelSelection");
  ASSERT_NE(root, nullptr);
  const VEX_LevelSelection& s = *root->GetComponent<VEX_LevelSelection>();
  ASSERT_EQ(s.LevelButtons.size(), 60u);
  for (size_t i = 0; i < s.LevelButtons.size(); ++i) {
    platform::GameObject& button = s.LevelButtons[i]->gameObject();
    EXPECT_EQ(button.name(), std::to_string(i + 1));
    const auto& children = button.transform().children();
    // Stops the test here if the badge is missing from a short list, before the list is indexed.
    ASSERT_GT(children.size(), 2u);
    EXPECT_EQ(children[VEX_LevelSelection::kLevelLockChild]->gameObject().name(), "Lock");
    // A fresh save: career level 1 only.
    EXPECT_EQ(s.LevelButtons[i]->IsInteractable(), i == 0);
  }
  // The list holds pointers to the screen's own references, so the second star reaches the button.
  for (const auto* mode : {&s.Mode2, &s.Mode3, &s.Mode4}) {
    ASSERT_TRUE(*mode);
    const auto& children = (*mode)->transform().children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children[VEX_LevelSelection::kModeLockChild]->gameObject().name(), "Lock");
    EXPECT_TRUE(children[0]->gameObject().activeInHierarchy());
  }
  EXPECT_EQ(s.PreviousScene, Scenes::PlayerSelection);
  // The screen opens with the environment of the process marked (day at first).
  ASSERT_EQ(s.EnvironmentMarks.size(), 3u);
  for (size_t i = 0; i < s.EnvironmentMarks.size(); ++i) {
    ASSERT_TRUE(s.EnvironmentMarks[i]);
    // Index 0 stands for environment 1, the value a new process starts with.
    EXPECT_EQ(s.EnvironmentMarks[i]->activeSelf(), i == 0) << i;
  }
  // The modes progress locks fade; the race mode keeps its working video offer bright.
  EXPECT_NE(s.Mode2->GetComponent<InactiveLook>(), nullptr);
  EXPECT_TRUE(s.Mode2->GetComponent<InactiveLook>()->inactive());
  EXPECT_EQ(s.Mode3->GetComponent<InactiveLook>(), nullptr);
}

}  // namespace
}  // namespace stunt::test
