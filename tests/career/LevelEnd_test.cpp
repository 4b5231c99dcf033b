// The level end on the course fixture's level scene: the unlock rule, the new-car popup that
// shows once, the race result panel through the ranking seam, the last level, the failure
// panel and its interstitial, the buttons that leave the level, one level end per level, and
// the level-end events.
#include "career/LevelEnd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "career/LevelAnalytics.h"
#include "course/CourseTest.h"
#include "game/RaceRankingLink.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/VEX_SaveLoad.h"

namespace stunt::test {
namespace {

/// Race statistics of one car.
class FakeRacer : public platform::Component, public RacerLink {
  STUNT_COMPONENT(FakeRacer, platform::Component)
 public:
  // The test writes the fields directly and may change them while the result panel is up; the
  // panel sees the new values the next time it asks.
  int rank() const override { return place; }
  const std::string& racerName() const override { return name; }
  float levelElapsedTime() const override { return seconds; }
  int place = 0;
  std::string name;
  float seconds = 0;
};
STUNT_REGISTER_COMPONENT(FakeRacer, "LevelEndTestRacer")

/// The race ranking: the racers in the order the scene lists them.
class FakeRanking : public platform::Component, public RaceRankingLink {
  STUNT_COMPONENT(FakeRanking, platform::Component)
 public:
  void StopUpdatingRanks() override {}
  // The pointers are borrowed from components the scene owns. They come in list order, not by
  // place, so whoever shows them has to sort by rank.
  std::vector<const RacerLink*> GetRacerVehicles() const override {
    std::vector<const RacerLink*> out;
    for (const auto& racer : racers) out.push_back(racer.Get());
    return out;
  }
  std::vector<platform::Ref<FakeRacer>> racers;
};
STUNT_REGISTER_COMPONENT(FakeRanking, "LevelEndTestRanking")

class LevelEndTest : public CourseTest {
 protected:
  // Seconds from the end of the level to its panel, for a win and for a loss. The interstitial
  // follows 2 seconds after the panel, and the waits below are built from these numbers.
  static constexpr double kWinDelay = 1.5;
  static constexpr double kLooseDelay = 1;

  /// Plays `level` of `mode` to a win, reported as the course reports it, and waits until the
  /// level end has asked for its interstitial.
  void Win(int mode, int level) {
    StartLevel(mode, level);
    gm().TaskComplete();
    // 1.5 + 2 + 0.1 = 3.6 seconds: the panel delay, the interstitial delay and a small margin.
    Seconds(kWinDelay + 2 + 0.1);
  }
  int Pref(const PreferenceKeys::Key<int>& key) const { return key.Get(services->preferences); }
  nlohmann::json SavedFile() const {
    std::ifstream in(VEX_SaveLoad::GetSavePath());
    // With exceptions turned off, a file that is missing or malformed gives a discarded value
    // instead of a throw. The file is read anew on each call, so the checks see what was written
    // to disk and not the live record.
    return nlohmann::json::parse(in, nullptr, false);
  }
  int Interstitials() const {
    // Counts since the list was last cleared, which can span several levels in one test.
    return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), "interstitial"));
  }
  bool Sent(const std::string& name, const std::string& parameter, const std::string& value) const {
    for (const auto& e : services->analytics.Events()) {
      // The value is a variant, so its type is tested before std::get, which would throw on an
      // event that carries something other than a string.
      if (e.name == name && e.parameter == parameter && std::get_if<std::string>(&e.value) &&
          std::get<std::string>(e.value) == value) {
        return true;
      }
    }
    return false;
  }
  /// An object in the active scene that the next load of any scene removes.
  void MarkScene() { world->CreateObject("Marker"); }
  // Means something only after MarkScene. Without a marker it is true even if nothing was loaded.
  bool SceneReplaced() const { return Object("/Marker") == nullptr; }
  std::string ActiveScene() const { return world->activeScene().name(); }
};

TEST_F(LevelEndTest, WinningTheHighestUnlockedLevelUnlocksTheNextAndSavesAtOnce) {
  struct Case {
    int mode;
    int32_t SaveData::*counter;
  };
  // A pointer to member lets one loop check the counter of each mode: career, mega ramp and
  // multiplayer.
  for (const Case c : {Case{1, &SaveData::EasyLevel}, Case{2, &SaveData::TimeLevel},
                       Case{5, &SaveData::MultiplayerLevel}}) {
    SCOPED_TRACE(c.mode);
    // The counter holds the highest unlocked level, so winning level 7 raises it to 8.
    save().*c.counter = 7;
    StartLevel(c.mode, 7);
    gm().TaskComplete();
    // Saved before any panel shows: leaving during the win delay keeps the progress.
    EXPECT_EQ(save().*c.counter, 8);
    EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
    EXPECT_FALSE(Shown("/Canvas/MultiplayerComplete"));
    const char* member = c.mode == 1 ? "EasyLevel" : c.mode == 2 ? "TimeLevel" : "MultiplayerLevel";
    EXPECT_EQ(SavedFile()[member], 8);
    // Lets the rest of this level end, its panel and interstitial, run out before the next level
    // is loaded.
    Seconds(kWinDelay + 2.1);

    Win(c.mode, 3);
    EXPECT_EQ(save().*c.counter, 8) << "an earlier level changes nothing";
  }
  // Counter and level are equal on purpose: if free mode were treated as career, the counter would
  // go to 5.
  save().EasyLevel = 4;
  Win(3, 4);
  EXPECT_EQ(save().EasyLevel, 4) << "free mode has no counter";
}

TEST_F(LevelEndTest, TheFourthDistinctWonLevelShowsTheNewCarPopupOnceAndUnlocksThatCar) {
  for (int level = 1; level <= 3; ++level) {
    Win(1, level);
    EXPECT_FALSE(controller->CanShowPopup) << level;
  }
  EXPECT_EQ(Pref(PreferenceKeys::levelcompletecount), 3);
  // The fourth level not won before brings the count from 3 to 4 and makes the popup due. It is
  // only made ready here; it opens when a button leaves the level.
  Win(2, 1);  // a mega-ramp level counts too
  ASSERT_TRUE(controller->CanShowPopup);
  // Index of the car the popup will unlock. Car 1 is the one found unlocked and saved below, while
  // car 2 stays locked.
  EXPECT_EQ(controller->resultInt, 1);
  EXPECT_FALSE(Shown("/Canvas/NewCarPopup"));

  ads->calls.clear();
  MarkScene();
  // The press opens the popup in place of the loading screen. The button is remembered in
  // buttonText, so that SkipPopup can carry out the retry afterwards.
  controller->RetryLevel();
  EXPECT_TRUE(Shown("/Canvas/NewCarPopup"));
  EXPECT_FALSE(Shown("/Canvas/LoadingScreen"));
  EXPECT_EQ(Pref(PreferenceKeys::Popupshow), 1);
  EXPECT_FALSE(controller->CanShowPopup);
  EXPECT_EQ(controller->buttonText, "retry");
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"hide banner"}));
  EXPECT_FALSE((*save().Players)[1].Lock);
  EXPECT_TRUE((*save().Players)[2].Lock);
  // The unlock is in the file as soon as the popup opens, so quitting at the popup does not lose
  // the car.
  EXPECT_EQ(SavedFile()["Players"][1]["Lock"], false);

  controller->SkipPopup();
  EXPECT_FALSE(Shown("/Canvas/NewCarPopup"));
  EXPECT_TRUE(Shown("/Canvas/LoadingScreen"));
  Frames(1);
  EXPECT_TRUE(SceneReplaced()) << "retry reloads the level";
  EXPECT_EQ(ActiveScene(), "CarrerLevel");

  // Four more new levels would bring the count to 8 and make another popup due if counting went
  // on. Popupshow, set to 1 above, marks that the popup has been used.
  for (int level = 5; level <= 8; ++level) {
    Win(1, level);
    EXPECT_FALSE(controller->CanShowPopup) << level;
  }
  EXPECT_EQ(Pref(PreferenceKeys::levelcompletecount), 4) << "no more counting once shown";
  controller->RetryLevel();
  EXPECT_FALSE(Shown("/Canvas/NewCarPopup"));
  EXPECT_TRUE((*save().Players)[2].Lock);
}

TEST_F(LevelEndTest, ALevelWonFourTimesCountsOnce) {
  for (int i = 0; i < 4; ++i) Win(1, 2);
  EXPECT_EQ(Pref(PreferenceKeys::levelcompletecount), 1);
  // The key is the mode, the word level and the level number. It marks a level as counted, so
  // three of the four wins add nothing.
  EXPECT_EQ(Pref({"1level2"}), 1);
  EXPECT_EQ(log.Count("LevelCountadded"), 1);
  EXPECT_FALSE(controller->CanShowPopup);
  Win(2, 2);
  EXPECT_EQ(Pref({"2level2"}), 1) << "each mode counts its own levels";
  EXPECT_EQ(Pref(PreferenceKeys::levelcompletecount), 2);
}

TEST_F(LevelEndTest, ThePopupNeedsALockedCarAmongTheScenesCars) {
  *save().Players = {{"Car0", false}, {"Car1", false}, {"Car2", false}, {"Car3", true}};
  // Four different levels satisfy the count, so the missing locked car is the one thing left to
  // hold the popup back.
  for (int level = 1; level <= 4; ++level) Win(1, level);
  EXPECT_FALSE(controller->CanShowPopup) << "car 3 is not one of the scene's three cars";
  // When the second value is false the first does not name a locked car; car 1 is open here. Read
  // the index only when the flag is true.
  EXPECT_EQ(controller->IsAnyCarLock(), std::make_pair(1, false));
  (*save().Players)[2].Lock = true;
  EXPECT_EQ(controller->IsAnyCarLock(), std::make_pair(2, true));
}

TEST_F(LevelEndTest, AThirdPlaceShowsThirdRetryAndNoNextAndStillUnlocks) {
  save().MultiplayerLevel = 4;
  StartLevel(5, 4);
  auto racer = [&](platform::GameObject* car, int place, const char* name, float seconds) {
    auto* stats = car->AddComponent<FakeRacer>();
    stats->place = place;
    stats->name = name;
    stats->seconds = seconds;
    return stats;
  };
  FakeRacer* you = racer(&Car(), 3, "You", 83.4f);
  FakeRacer* william = racer(world->CreateObject("William"), 1, "William", 70.2f);
  FakeRacer* james = racer(world->CreateObject("James"), 2, "James", 75.9f);
  auto* ranking = world->CreateObject("Ranking")->AddComponent<FakeRanking>();
  // The list order differs from the places 3, 1 and 2, so the row checks prove that the panel
  // sorts by rank.
  ranking->racers = {you, william, james};

  // Taken before the finish is reported, because the delays run from that moment.
  const double won = world->time().gameTime();
  gm().TaskComplete();
  EXPECT_EQ(save().MultiplayerLevel, 5);
  // Half a frame past the delay, so the frame that opens the panel has run and the check does not
  // hang on rounding.
  StepUntil(won, kWinDelay + 0.5 * kFrame);
  EXPECT_TRUE(Shown("/Canvas/MultiplayerComplete"));
  EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
  EXPECT_EQ(TextOf("/Canvas/MultiplayerComplete/Titles"), "3rd");
  EXPECT_TRUE(Shown("/Canvas/MultiplayerComplete/RetryBtn"));
  EXPECT_FALSE(Shown("/Canvas/MultiplayerComplete/NextBtn"));
  const std::string rows = "/Canvas/MultiplayerComplete/ResultRow_";
  EXPECT_EQ(TextOf(rows + "1/NameText"), "William");
  // 70.2 seconds is 1 minute and 10 seconds; the fraction is dropped. In the same way 83.4 becomes
  // 1 minute 23.
  EXPECT_EQ(TextOf(rows + "1/TimeText"), "01 : 10");
  EXPECT_EQ(TextOf(rows + "3/PositionText"), "3");
  EXPECT_EQ(TextOf(rows + "3/NameText"), "You");
  EXPECT_EQ(TextOf(rows + "3/TimeText"), "01 : 23");
  EXPECT_TRUE(Sent("multiplayer_level_4completed", "multiplayer_level_4completed", "completed"));
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "show banner"), 0);

  // The rows follow the ranking every half second; the title stays.
  you->place = 2;
  james->place = 3;
  // One refresh period. The two cars have swapped places, so rows 2 and 3 swap names, while the
  // title keeps the place held when the panel opened.
  Seconds(0.5);
  EXPECT_EQ(TextOf(rows + "2/NameText"), "You");
  EXPECT_EQ(TextOf(rows + "3/NameText"), "James");
  EXPECT_EQ(TextOf("/Canvas/MultiplayerComplete/Titles"), "3rd");
  StepUntil(won, kWinDelay + 2 + 0.5 * kFrame);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(LevelEndTest, AFirstPlaceShowsNextAndNoRetry) {
  StartLevel(5, 2);
  // No ranking is put in the scene, so the place has to come from the racer on the player's own
  // car.
  Car().AddComponent<FakeRacer>()->place = 1;
  gm().TaskComplete();
  Seconds(kWinDelay + 0.1);
  EXPECT_EQ(TextOf("/Canvas/MultiplayerComplete/Titles"), "1st");
  EXPECT_TRUE(Shown("/Canvas/MultiplayerComplete/NextBtn"));
  EXPECT_FALSE(Shown("/Canvas/MultiplayerComplete/RetryBtn"));
  EXPECT_EQ(log.Count("LevelCountadded"), 0) << "races do not count toward the popup";
}

TEST_F(LevelEndTest, PlacesAndRaceTimesAreWrittenAsThePanelShowsThem) {
  const std::pair<int, const char*> places[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"}, {4, "4th"},
                                                {11, "11th"}, {21, "21th"}, {0, "0th"}};
  for (const auto& [rank, text] : places) EXPECT_EQ(LevelEnd::Place(rank), text);
  // Fractions are cut, not rounded, so 59.99 stays at 59 seconds, and a negative time is shown as
  // zero.
  const std::pair<float, const char*> times[] = {
      {83.4f, "01 : 23"}, {0, "00 : 00"}, {59.99f, "00 : 59"}, {3661, "01 : 01"}, {-3, "00 : 00"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(LevelEnd::RaceTime(seconds), text);
}

TEST_F(LevelEndTest, TheLastLevelShowsTheFinalPanelAndNextDoesNothing) {
  struct Case {
    int mode;
    int level;
    const char* panel;
    const char* event;
    const char* parameter;
    const char* value;
  };
  // The last levels are 60, 40 and 10. Their events carry a longer parameter and value than those
  // of an ordinary win, and career again sends the level less one, 59 for 60.
  const Case cases[] = {
      {1, 60, "/Canvas/FinalComplete", "carrermode_level_59completed",
       "carrermode_level_59carrermode_completed", "carrermode_completed"},
      {2, 40, "/Canvas/FinalComplete", "megaramp_level_40completed",
       "megaramp_level_40megaramp_completed", "megaramp_completed"},
      {5, 10, "/Canvas/MultiplayerComplete", "multiplayer_level_10completed",
       "multiplayer_level_10multiplayer_completed", "multiplayer_completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Win(c.mode, c.level);
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
    EXPECT_TRUE(Sent(c.event, c.parameter, c.value));
    if (c.mode == 5) {
      EXPECT_FALSE(Shown("/Canvas/MultiplayerComplete/RetryBtn"));
      EXPECT_FALSE(Shown("/Canvas/MultiplayerComplete/NextBtn"));
    } else {
      EXPECT_EQ(ads->calls.back(), "interstitial");
      // The banner comes with the panel and the interstitial after it, so they are the last two
      // requests. Earlier entries may stem from previous cases and are not looked at.
      EXPECT_EQ(ads->calls[ads->calls.size() - 2], "show banner");
    }
    MarkScene();
    controller->CheckCarPopupOnNext();
    controller->NextLevel();
    // Gives a wrongly requested load time to happen before the marker is checked.
    Frames(2);
    EXPECT_EQ(gm().CurrentLevel, c.level);
    EXPECT_FALSE(SceneReplaced());
    EXPECT_FALSE(Shown("/Canvas/LoadingScreen"));
    if (c.mode != 5) {
      EXPECT_TRUE(Shown("/Canvas/FinalComplete"));
    }
  }
}

TEST_F(LevelEndTest, ALossShowsTheFailurePanelAfterTheDelayAndTheInterstitialTwoSecondsLater) {
  StartLevel(1, 3);
  const double lost = world->time().gameTime();
  gm().GameLoose(0);
  // One and a half frames short of the delay and then half a frame past it: the two checks pin the
  // panel to its moment. The interstitial is pinned the same way.
  StepUntil(lost, kLooseDelay - 1.5 * kFrame);
  EXPECT_FALSE(Shown("/Canvas/LevelFailed"));
  StepUntil(lost, kLooseDelay + 0.5 * kFrame);
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));
  EXPECT_EQ(TextOf("/Canvas/LevelFailed/Reason/ReasonText"), "Crashed");
  EXPECT_TRUE(Sent("carrermode_level_2fail", "carrermode_level_2fail", "fail"));
  StepUntil(lost, kLooseDelay + 2 - 1.5 * kFrame);
  EXPECT_EQ(Interstitials(), 0);
  StepUntil(lost, kLooseDelay + 2 + 0.5 * kFrame);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "show banner"), 0);
  // The record still has only level 1 open: a loss unlocks nothing.
  EXPECT_EQ(save().EasyLevel, 1);
}

TEST_F(LevelEndTest, AReportAfterTheLevelEndedChangesNothing) {
  // The last task done after a loss, and a second finish after a win.
  for (const bool lostFirst : {true, false}) {
    SCOPED_TRACE(lostFirst);
    log.Clear();
    ads->calls.clear();
    StartLevel(1, 3);
    // The recorder is not cleared between rounds, so the crash sound is counted as a difference.
    const int fails = recorder->Plays("tone:220:0.3");
    if (lostFirst) gm().GameLoose(0);
    gm().TaskComplete();
    gm().TaskComplete();
    // 5.5 seconds outlasts both time lines, 3.5 for a win and 3 for a loss, so a second panel or
    // interstitial would have shown up.
    Seconds(kWinDelay + 4);
    EXPECT_EQ(log.Count("Level end: level 3"), 1);
    // After a loss both finish reports are ignored, which makes 2. Without it the first report
    // ends the level and only the second is ignored, which makes 1.
    EXPECT_EQ(log.Count("Level 3 has already ended; the report is ignored"), lostFirst ? 2 : 1);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(recorder->Plays("tone:220:0.3") - fails, lostFirst ? 1 : 0);
    EXPECT_EQ(Shown("/Canvas/LevelFailed"), lostFirst);
    EXPECT_EQ(Shown("/Canvas/LevelComplete"), !lostFirst);
  }
}

TEST_F(LevelEndTest, TheButtonsLeaveTheLevelOrOpenThePopupFirst) {
  struct Case {
    const char* button;
    void (*press)(VEX_GameController&);
    const char* scene;
    int level;
  };
  const Case cases[] = {
      {"retry", [](VEX_GameController& c) { c.RetryLevel(); }, "CarrerLevel", 5},
      {"main", [](VEX_GameController& c) { c.MainMenu(); }, "MainMenu", 5},
      {"next", [](VEX_GameController& c) { c.CheckCarPopupOnNext(); }, "CarrerLevel", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (const bool popup : {false, true}) {
      Win(1, 5);
      // Set by hand after the win, overriding what the level end decided, so each button is tried
      // with and without the popup whatever the win count is.
      controller->CanShowPopup = popup;
      controller->resultInt = 2;
      MarkScene();
      ads->calls.clear();
      c.press(*controller);
      EXPECT_EQ(ads->calls.front(), "hide banner");
      if (popup) {
        EXPECT_TRUE(Shown("/Canvas/NewCarPopup"));
        EXPECT_EQ(controller->buttonText, c.button);
        Frames(2);
        ASSERT_FALSE(SceneReplaced()) << "the popup waits for the player";
        // Skipping resumes the remembered button, so from here both rounds expect the same result.
        controller->SkipPopup();
      }
      EXPECT_TRUE(Shown("/Canvas/LoadingScreen"));
      EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
      Frames(1);
      EXPECT_TRUE(SceneReplaced());
      EXPECT_EQ(ActiveScene(), c.scene);
      // Next moves the choice from 5 to 6; retry and main menu leave it at 5.
      EXPECT_EQ(gm().CurrentLevel, c.level);
      gm().CurrentLevel = 5;
    }
  }
  EXPECT_FALSE(gm().onFreeMode);
  Win(3, 5);
  controller->NextLevel();
  EXPECT_TRUE(gm().onFreeMode) << "the next free-mode level drives a random car";
}

TEST_F(LevelEndTest, SeeingTheNewCarHandsItToCarSelection) {
  MakeAds();
  Win(1, 5);
  controller->CanShowPopup = true;
  controller->resultInt = 2;
  controller->MainMenu();
  // The main menu press has opened the popup, and that alone unlocks car 2, before the player
  // answers.
  EXPECT_FALSE((*save().Players)[2].Lock);
  // The other answer to the popup: it drops the remembered main menu and goes to car selection,
  // passing on the number of the new car.
  controller->ShowMePopUp();
  EXPECT_FALSE(Shown("/Canvas/NewCarPopup"));
  EXPECT_TRUE(Shown("/Canvas/LoadingScreen"));
  EXPECT_TRUE(caller->selectedcar);
  EXPECT_EQ(caller->selectedcarnumber, 2);
  Frames(3);
  EXPECT_EQ(ActiveScene(), "PlayerSelection");
}

TEST_F(LevelEndTest, LevelEndEventsByMode) {
  using E = std::optional<LevelAnalytics::Event>;
  // Joins the three parts so that one comparison covers an event, and gives an empty string when
  // there is none.
  auto name = [](const E& e) { return e ? e->name + "|" + e->parameter + "|" + e->value : ""; };
  // Level 5 is sent as 4 in modes 1 and 3 and as 5 in modes 2 and 5; mode 4 sends no number.
  EXPECT_EQ(name(LevelAnalytics::LevelFailed(1, 5)),
            "carrermode_level_4fail|carrermode_level_4fail|fail");
  EXPECT_EQ(name(LevelAnalytics::LevelFailed(2, 5)),
            "megaramp_level_5fail|megaramp_level_5fail|fail");
  EXPECT_EQ(name(LevelAnalytics::LevelFailed(3, 5)),
            "freemode_level_4fail|freemode_level_4fail|fail");
  EXPECT_EQ(name(LevelAnalytics::LevelFailed(4, 5)),
            "deathrace_level_fail|deathrace_level_fail|fail");
  EXPECT_EQ(name(LevelAnalytics::LevelFailed(5, 5)),
            "multiplayer_level_5fail|multiplayer_level_5fail|fail");
  EXPECT_EQ(name(LevelAnalytics::LevelCompleted(1, 5)),
            "carrermode_level_4completed|carrermode_level_4completed|completed");
  EXPECT_EQ(name(LevelAnalytics::LevelCompleted(3, 5)),
            "freemode_level_4completed|freemode_level_4completed|completed");
  EXPECT_EQ(name(LevelAnalytics::LevelCompleted(4, 5)), "") << "a won death race sends nothing";
  // Free mode has no last level, so even level 60 yields no event.
  EXPECT_EQ(name(LevelAnalytics::LastLevelCompleted(3, 60)), "");

  // Free mode through the level end: its own panel and event, no banner.
  Win(3, 5);
  EXPECT_TRUE(Shown("/Canvas/FreeModePanel"));
  EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
  EXPECT_TRUE(Sent("freemode_level_4completed", "freemode_level_4completed", "completed"));
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "show banner"), 0);
}

}  // namespace
}  // namespace stunt::test
