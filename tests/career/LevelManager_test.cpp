// LevelManager, built in code: the boost gauge, the countdown and its clips, the tutorial wait
// on level 1, the one-time completion report, coin rewards, the buttons that reach the car, and
// the endless variant's speed steps and distance.
#include "career/LevelManager.h"

#include <gtest/gtest.h>

#include "CareerTest.h"
#include "game/LevelControllerLink.h"
#include "game/PlayerLink.h"
#include "game/TrafficSpawnerLink.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/World.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/services/Json.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/AiRacer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stunt::test {
namespace {

using platform::GameObject;

// Stands at the far end of LevelControllerLink and keeps the reason index of each level check in
// call order, so a test can prove both how often the manager reported and with what value. The
// doubles after it do the same for the player, the traffic spawner and the weapon launcher: a test
// puts one in the world, lets the manager run some frames or presses one of its buttons, then
// reads back what arrived.
class CountingController : public platform::Component, public LevelControllerLink {
  STUNT_COMPONENT(CountingController, platform::Component)
 public:
  void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
  void SetTimerPaused(bool) override {}
  void SwitchPlayer(int, bool) override {}
  std::vector<int> checks;
};
STUNT_REGISTER_COMPONENT(CountingController, "CareerTestCountingController")

class FakePlayer : public platform::Component, public PlayerLink {
  STUNT_COMPONENT(FakePlayer, platform::Component)
 public:
  void Reset() override { ++resets; }
  int resets = 0;
};
STUNT_REGISTER_COMPONENT(FakePlayer, "CareerTestPlayer")

class FakeSpawner : public platform::Component, public TrafficSpawnerLink {
  STUNT_COMPONENT(FakeSpawner, platform::Component)
 public:
  void SetCarSpawnDelay(float seconds) override { carSpawnDelay = seconds; }
  // Starts at 2, a value none of the endless steps uses, so a step that fails to reach the spawner
  // shows up as a wrong delay.
  float carSpawnDelay = 2;
};
STUNT_REGISTER_COMPONENT(FakeSpawner, "CareerTestTrafficSpawner")

class FakeLauncher : public platform::Component {
  STUNT_COMPONENT(FakeLauncher, platform::Component)
 public:
  static void Describe(platform::TypeBuilder<FakeLauncher>& t) {
    t.Method("FireDown", &FakeLauncher::FireDown).Method("FireUp", &FakeLauncher::FireUp);
  }
  void FireDown() { calls.push_back("down"); }
  void FireUp() { calls.push_back("up"); }
  std::vector<std::string> calls;
};
STUNT_REGISTER_COMPONENT(FakeLauncher, "CareerTestWeaponLauncher")

class LevelManagerTest : public CareerTest {
 protected:
  // Makes an object at the world's root that carries just the wanted component. The name matters,
  // because Shown and the recorder look objects up by it, as in "/CountText" or "Audio".
  template <class T>
  platform::Ref<T> Label(const char* name, bool active = true) {
    GameObject* go = world->CreateObject(name);
    go->SetActive(active);
    return go->AddComponent<T>();
  }
  platform::Ref<GameObject> Plain(const char* name, bool active) {
    GameObject* go = world->CreateObject(name);
    go->SetActive(active);
    return go;
  }
  platform::AudioClipRef Clip(const char* name) {
    platform::AudioClipRef ref;
    EXPECT_TRUE(ref.Assign(name));
    return ref;
  }

  /// A level scene manager with every reference the tests read; it starts at the next frame.
  LevelManager& Build() {
    // The start waits for the next frame, so a test can still fill in cars, the opponent or a
    // parent panel after this returns and before its first Frames(1).
    GameObject* go = world->CreateObject("LevelManager");
    lm = go->AddComponent<LevelManager>();
    lm->CountText = Label<platform::Text>("CountText", false);
    lm->Coins = Label<platform::Text>("Coins");
    lm->Reward = Label<platform::Text>("Reward", false);
    lm->StageNo = Label<platform::Text>("StageNo");
    lm->Complete_LevelNoText = Label<platform::Text>("CompleteLevelNo");
    lm->MaxSpeed = Label<platform::Text>("MaxSpeed");
    lm->Distance = Label<platform::Text>("Distance");
    lm->BoastFiller = Label<platform::Image>("Gauge");
    lm->audiosource = Label<platform::AudioSource>("Audio");
    lm->nitroAudioSource = Label<platform::AudioSource>("NitroAudio");
    // With play-on-start off, the plays the recorder counts on these two sources are ones the
    // manager asked for.
    lm->audiosource->playOnStart = false;
    lm->nitroAudioSource->playOnStart = false;
    // The five clip names all differ, which lets a test tell from the recorder alone which step of
    // the countdown, or the boost, made a sound.
    lm->three = Clip("tone:300:0.2");
    lm->two = Clip("tone:400:0.2");
    lm->one = Clip("tone:500:0.2");
    lm->go = Clip("tone:600:0.2");
    lm->boastSound = Clip("tone:700:2");
    // Several panels start in the state opposite to the one some test expects. CoinsBar begins
    // shown and must be hidden for the mega ramp, while OpponentPanel begins hidden and must be
    // shown for multiplayer, so a manager that does nothing fails.
    lm->LeftControl = Plain("LeftControl", false);
    lm->RightControl = Plain("RightControl", false);
    lm->UI = Plain("UI", true);
    lm->GamePlayBG = Plain("GamePlayBG", false);
    lm->Tutorial = Plain("Tutorial", false);
    lm->CoinsBar = Plain("CoinsBar", true);
    lm->_oppenentPanel = Plain("OpponentPanel", false);
    lm->resetbtn = Plain("ResetButton", true);
    lm->Traffic_Spawner = Plain("TrafficSpawner", false);
    return *lm;
  }
  /// A new process and an empty world with a live record in `mode`, for a table of cases.
  void FreshWorld(int mode) {
    // The old world goes before anything else is replaced, and lm dangles from here until the next
    // Build. Mode is written last, into the new record; callers set the level after this call too,
    // because the process statics have just been reset.
    world.reset();
    platform::ProcessStatics::ResetAll();
    SaveData::Instance = std::make_unique<SaveData>();
    world = MakeWorld(FixtureDir("career"));
    // The services object belongs to the fixture and is not rebuilt here, so one case hands it on
    // to the next.
    world->SetServices(services.get());
    save().ModeNo = mode;
  }
  const std::string& CountText() const { return lm->CountText->text(); }
  float Fill() const { return lm->BoastFiller->fillAmount(); }

  LevelManager* lm = nullptr;
};

// No frame is run in this test, so both effects must already have happened when Build adds the
// component, not at the manager's start.
TEST_F(LevelManagerTest, ItRegistersItselfAndClearsTheSavedMagnet) {
  save().Magnet = true;
  LevelManager& m = Build();
  EXPECT_EQ(LevelManager::instance.Get(), &m);
  EXPECT_FALSE(save().Magnet);
  // Reading the file back proves the cleared magnet was written to disk and not just changed in
  // the live record.
  const auto file = services->dataFolder.Read(VEX_SaveLoad::kFileName);
  ASSERT_TRUE(file);
  EXPECT_EQ(platform::Json::Parse(*file).value()["Magnet"], false);
}

TEST_F(LevelManagerTest, TheCountdownShowsItsTextsAndClipsASecondApart) {
  // Level 2 is used because level 1 would hold the countdown back until the tutorial ends.
  gm().CurrentLevel = 2;
  Build();
  Frames(1);
  EXPECT_TRUE(Shown("/GamePlayBG"));
  EXPECT_TRUE(Shown("/CountText"));
  EXPECT_EQ(CountText(), "3");
  EXPECT_EQ(recorder->Plays("tone:300:0.2", "Audio"), 1);
  EXPECT_EQ(recorder->Plays("tone:400:0.2"), 0);
  // The countdown began in the first frame, and 60 frames make a second, so 59 more leave it one
  // frame short of the change. The single frame after that must bring the "2", which pins the step
  // to the exact frame.
  Frames(59);
  EXPECT_EQ(CountText(), "3");
  Frames(1);  // 1 s
  EXPECT_EQ(CountText(), "2");
  EXPECT_EQ(recorder->Plays("tone:400:0.2", "Audio"), 1);
  Seconds(1);  // 2 s
  EXPECT_EQ(CountText(), "1");
  EXPECT_EQ(recorder->Plays("tone:500:0.2", "Audio"), 1);
  // Two seconds in, the controls must still be off; they arrive together with "GO!" and not with
  // the last number.
  EXPECT_FALSE(Shown("/RightControl"));
  Seconds(1);  // 3 s
  EXPECT_EQ(CountText(), "GO!");
  EXPECT_EQ(recorder->Plays("tone:600:0.2", "Audio"), 1);
  EXPECT_TRUE(Shown("/RightControl")) << "the settings' right-hand layout";
  EXPECT_FALSE(Shown("/LeftControl"));
  Seconds(1);  // 4 s
  EXPECT_FALSE(Shown("/CountText"));
  // A whole countdown later the first clip still has one play, so the coroutine or timer behind it
  // neither restarts nor repeats a step.
  EXPECT_EQ(recorder->Plays("tone:300:0.2"), 1) << "each clip once";
}

TEST_F(LevelManagerTest, TheControlsComeOnInTheLayoutOfTheSettingsAndRestartTheOpponent) {
  // The opposite of the setting the countdown test relies on, so the two tests together cover both
  // layouts.
  save().rightControl = false;
  gm().CurrentLevel = 3;
  GameObject* rival = world->CreateObject("Rival");
  // The test never assigns lm->opponent. The racer only has to exist before the first frame, and
  // the manager must find it and stop it by itself.
  auto* racer = rival->AddComponent<platform::AiRacer>();
  Build();
  Frames(1);
  EXPECT_EQ(lm->opponent.Get(), racer);
  EXPECT_FALSE(racer->driving());
  // Three seconds bring the countdown to "GO!", the moment at which the racer is released and the
  // controls appear.
  Seconds(3);
  EXPECT_TRUE(racer->driving());
  EXPECT_TRUE(Shown("/LeftControl"));
  EXPECT_FALSE(Shown("/RightControl"));
}

TEST_F(LevelManagerTest, TheCarsAreHeldUntilGoInEveryModeWithACountdown) {
  struct Case {
    const char* what;
    int mode, level;
    bool held;
  };
  const Case cases[] = {
      {"career", 1, 2, true},      {"career level 1, tutorial first", 1, 1, true},
      {"mega ramp", 2, 3, true},   {"free mode", 3, 2, true},
      {"multiplayer", 5, 1, true}, {"endless variant: no countdown", 4, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own world and statics, or the registered manager and the cars of the
    // case before would leak into it.
    FreshWorld(c.mode);
    gm().CurrentLevel = c.level;
    LevelManager& m = Build();
    std::vector<platform::CarController*> cars;
    for (const char* name : {"Car_00", "Car_01"}) {
      GameObject* car = world->CreateObject(name);
      cars.push_back(car->AddComponent<platform::CarController>());
      // Cars are added after Build but before the first frame, since the hold is expected once the
      // manager has started.
      m.CarPlayer.push_back(car);
    }
    cars[1]->gameObject().SetActive(false);  // a car not chosen is held too
    Frames(1);
    for (auto* car : cars) EXPECT_EQ(car->held(), c.held) << car->gameObject().name();
    // The endless variant never held its cars, so there is no release to test.
    if (!c.held) continue;
    // Short of the 3 s at which "GO!" comes, so the hold is checked late in the countdown. On
    // level 1 the tutorial has not ended, and the countdown has not even begun.
    Seconds(2.5f);
    EXPECT_TRUE(cars[0]->held()) << "still counting down (or waiting on the tutorial)";
    // Calling ControlsOn by name releases the cars in each held case the same way, including level
    // 1 and multiplayer, where waiting longer would not reach "GO!". The inactive second car must
    // be let go as well.
    ASSERT_TRUE(m.Call("ControlsOn"));
    for (auto* car : cars) EXPECT_FALSE(car->held()) << car->gameObject().name();
  }
}

TEST_F(LevelManagerTest, TheCountdownLetsTheCarGoAtGo) {
  gm().CurrentLevel = 2;
  LevelManager& m = Build();
  GameObject* car = world->CreateObject("Car_00");
  auto* controller = car->AddComponent<platform::CarController>();
  m.CarPlayer = {car};
  Frames(1);
  // At 2.9 s the label still reads "1" and the car is held; the next 0.1 s reaches 3 s, where text
  // and release must change together.
  Seconds(2.9f);
  EXPECT_EQ(CountText(), "1");
  EXPECT_TRUE(controller->held());
  Seconds(0.1f);
  EXPECT_EQ(CountText(), "GO!");
  EXPECT_FALSE(controller->held());
}

TEST_F(LevelManagerTest, OnLevel1TheCountdownWaitsForTheTutorialsEnd) {
  gm().CurrentLevel = 1;
  Build();
  Frames(1);
  EXPECT_TRUE(Shown("/Tutorial"));
  EXPECT_FALSE(Shown("/GamePlayBG"));
  // Longer than a full countdown of 4 s, so a countdown that ran in spite of the tutorial would
  // have shown its text and played its clip by now.
  Seconds(5);
  EXPECT_FALSE(Shown("/CountText"));
  EXPECT_EQ(recorder->Plays("tone:300:0.2"), 0);
  EXPECT_FALSE(Shown("/RightControl"));
  // Stands for the end of the tutorial. The "3" and its clip are expected inside this very call,
  // with no frame between, and "GO!" follows 3 s later as on other levels.
  ASSERT_TRUE(lm->Call("GameStrt"));
  EXPECT_TRUE(Shown("/GamePlayBG"));
  EXPECT_EQ(CountText(), "3");
  EXPECT_EQ(recorder->Plays("tone:300:0.2"), 1);
  Seconds(3);
  EXPECT_EQ(CountText(), "GO!");
}

// Mode 4 is left out of the table because the endless variant has its own fixture further down.
TEST_F(LevelManagerTest, TheScreenFollowsTheMode) {
  struct Case {
    const char* what;
    int mode;
    bool coinsBar, opponentPanel, stageParent;
  };
  const Case cases[] = {
      {"career", 1, true, false, true},
      {"mega ramp", 2, false, false, true},
      {"free mode", 3, true, false, false},
      {"multiplayer", 5, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshWorld(c.mode);
    gm().CurrentLevel = 4;
    LevelManager& m = Build();
    GameObject* stagePanel = world->CreateObject("StagePanel");
    // The manager hides the stage number by switching off the label's parent, so the label needs a
    // panel of its own above it before the start frame. Free mode is the one case here that turns
    // it off.
    m.StageNo->transform().SetParent(&stagePanel->transform());
    Frames(1);
    EXPECT_EQ(Shown("/CoinsBar"), c.coinsBar);
    EXPECT_EQ(Shown("/OpponentPanel"), c.opponentPanel);
    EXPECT_EQ(stagePanel->activeSelf(), c.stageParent);
    EXPECT_EQ(m.StageNo->text(), "4");
    EXPECT_EQ(m.Complete_LevelNoText->text(), "4");
    // One check covers both directions: the label must read "3" in modes 1 to 3 and must not in
    // mode 5, even though the cars are held at the start of that mode too.
    EXPECT_EQ(m.CountText->text() == "3", c.mode != 5) << "no countdown in a race";
  }
}

TEST_F(LevelManagerTest, TheBoostButtonDoesNothingAtOrBelowAThirdOfCharge) {
  Build();
  Frames(1);
  // The limit is 0.3 and it is exclusive: a gauge at exactly 0.3 is refused, while 0.31 starts the
  // boost.
  for (float fill : {0.0f, 0.2f, 0.3f}) {
    lm->BoastFiller->SetFillAmount(fill);
    lm->BoastDown();
    EXPECT_FALSE(lm->_FieldViewBool) << fill;
  }
  // Refused presses must be silent as well, so the single play counted after the last press
  // belongs to the boost that really started.
  EXPECT_EQ(recorder->Plays("tone:700:2"), 0);
  lm->BoastFiller->SetFillAmount(0.31f);
  lm->BoastDown();
  EXPECT_TRUE(lm->_FieldViewBool);
  EXPECT_EQ(recorder->Plays("tone:700:2", "NitroAudio"), 1);
}

// The drain is 0.2 a second, so going from 1 down to 0.1 takes 0.9 / 0.2 = 4.5 s. The tolerance of
// 0.005 leaves room for one frame's drain, about 0.0033.
TEST_F(LevelManagerTest, AHeldBoostDrainsAFullGaugeTo0_1In4_5SecondsAndStopsByItself) {
  Build();
  Frames(1);
  lm->BoastFiller->SetFillAmount(1);
  lm->BoastDown();
  Seconds(1);
  EXPECT_NEAR(Fill(), 0.8f, 0.005f) << "no recharge while draining";
  EXPECT_TRUE(lm->boolboastfill);
  // 4.4 s in total: 1 - 4.4 * 0.2 = 0.12, just above the stop, so the boost must still be running.
  Seconds(3.4);
  EXPECT_TRUE(lm->_FieldViewBool);
  EXPECT_NEAR(Fill(), 0.12f, 0.005f);
  Seconds(0.1);
  // An extra frame absorbs rounding in the summed steps, which may leave the gauge a hair above
  // 0.1 after exactly 4.5 s.
  Frames(1);
  EXPECT_FALSE(lm->_FieldViewBool) << "stopped at 0.1 with the button still held";
  EXPECT_FALSE(lm->boolboastfill);
  EXPECT_NEAR(Fill(), 0.1f, 0.005f);
  EXPECT_EQ(recorder->Sounding("tone:700:2"), 0) << "the boost sound stops";
  const float stopped = Fill();
  Seconds(1);
  // Recharging runs at 0.04 a second, a fifth of the drain. BoastUp was never called, so the
  // automatic stop alone must switch the gauge over to filling.
  EXPECT_NEAR(Fill() - stopped, 0.04f, 0.002f) << "recharging although still held";
  // The gauge holds about 0.14 here, still under the 0.3 needed for a start, so a new press right
  // after a drained boost has no effect.
  lm->BoastDown();
  EXPECT_FALSE(lm->_FieldViewBool) << "too little charge to start again";
}

TEST_F(LevelManagerTest, ReleasingTheBoostRechargesTheGaugeUntilFull) {
  Build();
  Frames(1);
  lm->BoastFiller->SetFillAmount(0.6f);
  lm->BoastDown();
  // A second of boost takes 0.6 down to about 0.4. The exact value is kept in held, so the
  // recharge is measured from where it really began.
  Seconds(1);
  const float held = Fill();
  EXPECT_LT(held, 0.6f);
  lm->BoastUp();
  EXPECT_FALSE(lm->boolboastfill);
  Seconds(1);
  EXPECT_NEAR(Fill() - held, 0.04f, 0.002f);
  // About 0.44 is reached by now, and the missing 0.56 takes 14 s at 0.04 a second. Twenty seconds
  // go well past that, so the exact comparison with 1 also shows that the gauge is not overfilled.
  Seconds(20);
  EXPECT_EQ(Fill(), 1);
  // The flag is true while draining and again once full, and false while recharging. It therefore
  // tells whether recharging is off, not whether a boost is running; _FieldViewBool tells that.
  EXPECT_TRUE(lm->boolboastfill) << "full: the gauge rests";
}

TEST_F(LevelManagerTest, TheCourseIsReportedCompleteOnlyOnce) {
  GameObject* controllerObject = world->CreateObject("Controller");
  // The test hands the manager no reference to this controller; the tag is what marks it as the
  // level's controller.
  controllerObject->SetTag("GameController");
  auto* controller = controllerObject->AddComponent<CountingController>();
  gm().Objectives = 3;
  Build();
  // Both layouts are switched on by hand, because the countdown has not reached "GO!" and hidden
  // controls would make the later checks pass for nothing.
  lm->LeftControl->SetActive(true);
  lm->RightControl->SetActive(true);
  Frames(1);
  lm->OnCOmplete();
  // The repeated call must change nothing: one check with reason 0 is recorded and Objectives goes
  // from 3 to 2, not to 1.
  lm->OnCOmplete();
  EXPECT_EQ(controller->checks, (std::vector<int>{0}));
  EXPECT_EQ(gm().Objectives, 2);
  EXPECT_TRUE(lm->complete);
  EXPECT_FALSE(Shown("/LeftControl"));
  EXPECT_FALSE(Shown("/RightControl"));
  EXPECT_FALSE(Shown("/UI"));
}

TEST_F(LevelManagerTest, CoinsLivesAndTheButtonsThatReachTheCar) {
  GameObject* car = world->CreateObject("Car");
  auto* player = car->AddComponent<FakePlayer>();
  // The launcher sits on a child of the car and not on the car itself, so the fire buttons have to
  // reach down into the car's hierarchy.
  GameObject* launcherObject = world->CreateObject("Launcher", &car->transform());
  auto* launcher = launcherObject->AddComponent<FakeLauncher>();
  Build();
  lm->CarPlayer = {car};
  Frames(1);
  EXPECT_EQ(lm->Coins->text(), "0");
  lm->CoinsCOunt = 30;
  // The label is refreshed by the manager's frame update, so a changed count shows one frame
  // later. The reset button follows the lives in the same way.
  Frames(1);
  EXPECT_EQ(lm->Coins->text(), "30");

  lm->ResetVehicle();
  EXPECT_EQ(player->resets, 1);
  lm->Fire_Down();
  lm->Fire_Up();
  EXPECT_EQ(launcher->calls, (std::vector<std::string>{"down", "up"}));

  EXPECT_TRUE(Shown("/ResetButton"));
  lm->live = 0;
  Frames(1);
  EXPECT_FALSE(Shown("/ResetButton")) << "no lives left: no reset";
}

TEST_F(LevelManagerTest, EndlessRewardsPayTheRunAndTheBalance) {
  save().Coins = 5;
  Build();
  Frames(1);
  // Ten coins go to two places: the run's count rises from 0 to 10 and the saved balance from 5 to
  // 15.
  lm->EndlessReward();
  EXPECT_TRUE(Shown("/Reward"));
  EXPECT_EQ(lm->CoinsCOunt, 10);
  EXPECT_EQ(save().Coins, 15);
  Seconds(0.9);
  EXPECT_TRUE(Shown("/Reward"));
  // At 0.9 s the reward label is still shown and at 1.1 s it is gone, which puts its lifetime at
  // about a second without depending on the exact frame.
  Seconds(0.2);
  EXPECT_FALSE(Shown("/Reward"));

  // This reward needs a collect animation in the world, with a canvas above it and a target to fly
  // to. All of it is made after the manager has started, so it has to be looked up at the time of
  // the reward.
  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  GameObject* counter = world->CreateObject("Counter", &canvas->transform());
  GameObject* flyer = world->CreateObject("Collect", &canvas->transform());
  auto* collect = flyer->AddComponent<platform::CollectAnimation>();
  collect->target = counter->AddComponent<platform::RectTransform>();
  // The sprite must be registered under its name first, or the Assign on the next line cannot
  // resolve it.
  platform::Assets<platform::Sprite>::Add("coin", std::make_unique<platform::Sprite>("coin", 8, 8));
  ASSERT_TRUE(collect->iconSprite.Assign("coin"));
  lm->EndLessCoinReward();
  EXPECT_EQ(collect->flying(), 1);
  // The second reward adds ten more to each side, 10 to 20 and 15 to 25, and the file check after
  // it shows that the new balance was also saved.
  EXPECT_EQ(lm->CoinsCOunt, 20);
  EXPECT_EQ(save().Coins, 25);
  const auto file = services->dataFolder.Read(VEX_SaveLoad::kFileName);
  ASSERT_TRUE(file);
  EXPECT_EQ(platform::Json::Parse(*file).value()["Coins"], 25);
}

// Sets up a running endless level before each test body begins. Mode 4 is set before the manager
// is built, and the cars, camera and current player are filled in before the one frame in which
// the manager starts.
class EndlessVariantTest : public LevelManagerTest {
 protected:
  EndlessVariantTest() {
    save().ModeNo = 4;
    car = world->CreateObject("EndlessCar");
    // Begins hidden, so finding it shown later proves that the manager switched it on.
    car->SetActive(false);
    controller = car->AddComponent<platform::CarController>();
    GameObject* cam = world->CreateObject("EndlessCam");
    follow = cam->AddComponent<platform::ChaseCamera>();
    Build();
    // Build has to come first, because it makes the Traffic_Spawner object this double is attached
    // to.
    spawner = lm->Traffic_Spawner->AddComponent<FakeSpawner>();
    // The empty first slot with CurrentPlayer at 1 makes sure the car is picked by index; a
    // manager that took the first entry would find no car.
    lm->CarPlayer = {nullptr, car};
    lm->endlessPlayer_Cam = cam;
    gm().CurrentPlayer = 1;
    Frames(1);
  }
  GameObject* car = nullptr;
  platform::CarController* controller = nullptr;
  platform::ChaseCamera* follow = nullptr;
  FakeSpawner* spawner = nullptr;
};

TEST_F(EndlessVariantTest, TheCurrentCarIsShownAndFollowedAndNoCountdownRuns) {
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(follow->target(), controller);
  // As long as a full countdown, so neither its text nor its first clip can merely be late.
  Seconds(4);
  EXPECT_FALSE(Shown("/CountText"));
  EXPECT_EQ(recorder->Plays("tone:300:0.2"), 0);
}

TEST_F(EndlessVariantTest, SpeedAndTrafficRiseInStepsAt0_15_45_75And105Seconds) {
  const float before = controller->topSpeed();
  // Time before StartEndlessMode must not count. Were the steps timed from the scene's start, they
  // would all come 2 s early.
  Seconds(2);
  EXPECT_EQ(controller->topSpeed(), before) << "nothing before StartEndlessMode";
  ASSERT_TRUE(lm->Call("StartEndlessMode"));
  struct Step {
    double at;
    float speed;
    const char* text;
    float delay;
  };
  const Step steps[] = {
      {0, 120, "120 KMH", 0.8f},  {15, 140, "140 KMH", 0.6f},  {45, 160, "160 KMH", 0.5f},
      {75, 180, "180 KMH", 0.4f}, {105, 200, "200 KMH", 0.3f},
  };
  double now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    if (s.at > 0) {
      // Stops 0.1 s short of the next step and then crosses it. For the step at 45 s, with now at
      // 15, that is 29.9 s of waiting, a check that 160 is not yet set, and the last 0.1 s.
      Seconds(s.at - now - 0.1);
      EXPECT_NE(controller->topSpeed(), s.speed) << "not yet";
      Seconds(0.1);
      now = s.at;
    }
    EXPECT_TRUE(Shown("/TrafficSpawner"));
    EXPECT_EQ(controller->topSpeed(), s.speed);
    EXPECT_EQ(lm->MaxSpeed->text(), s.text);
    EXPECT_FLOAT_EQ(spawner->carSpawnDelay, s.delay);
  }
  // Runs on to about 205 s, far past the last step, to show that the speed settles at 200.
  Seconds(100);
  EXPECT_EQ(controller->topSpeed(), 200) << "no step after 105 s";
}

TEST_F(EndlessVariantTest, TheDistanceLabelShowsKilometresToOneDecimal) {
  // Puts the car at the origin before the mode starts, so that each z in the table equals the
  // distance from the start.
  car->transform().SetPosition({0, 0, 0});
  lm->StartEndlessMode();
  struct Case {
    float z;
    const char* text;
  };
  // The metres are divided by 1000 and rounded to one decimal, and a zero decimal is dropped: 40
  // gives 0.04 and reads "0", 1460 gives 1.46 and reads "1.5", and 3000 reads "3".
  const Case cases[] = {{40, "0 KMH"}, {1000, "1 KMH"}, {1460, "1.5 KMH"}, {3000, "3 KMH"}};
  for (const Case& c : cases) {
    car->transform().SetPosition({0, 0, c.z});
    Frames(1);
    EXPECT_EQ(lm->Distance->text(), c.text) << c.z;
  }
  // The field itself stays in metres and unrounded; the rounding belongs to the label.
  EXPECT_NEAR(lm->distanceTravelled, 3000, 0.01);
}

}  // namespace
}  // namespace stunt::test
