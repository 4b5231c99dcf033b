// The start-up chain on the game's own content: the opening wait, the consent step, the splash
// and the main menu; the save file read once per process by whichever screen starts first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "game/GameManager.h"
#include "persistence/GameStartup.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_ConsentScript.h"
#include "persistence/VEX_SplashScreen.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedMediation.h"

namespace {

// Stands in for a level controller: runs the start-up pattern when it starts and reads the
// record right after, as a level does.
class LevelProbe : public platform::Component {
  STUNT_COMPONENT(LevelProbe, platform::Component)

 public:
  void OnStart() override {
    GameStartup::InitializeGame();
    // -1 marks a missing record, which 0 could not do because a fresh record also has 0 coins.
    coinsSeen = SaveData::Instance ? SaveData::Instance->Coins : -1;
  }
  int coinsSeen = -1;
};
STUNT_REGISTER_COMPONENT(LevelProbe, "PersistenceLevelProbe")

constexpr const char* kLoaded = "Game Load Successful --> ";
constexpr const char* kCreatedPrefix = "New Game Creation Successful --> ";

class StartUpTest : public stunt::test::PersistenceTest {
 protected:
  // Runs on the content folder named by the build, so that the scenes and the build table are the
  // game's own.
  StartUpTest() : PersistenceTest(STUNT_CONTENT_DIR) {}

  /// A save with 321 coins from an earlier launch; this launch has not read it yet.
  void EarlierLaunchSaved() {
    // Saving needs a live record, so one is made by hand. The log is cleared last, after
    // NextLaunch, so SaveReads counts this launch alone.
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Coins = 321;
    VEX_SaveLoad::SaveProgress();
    NextLaunch();
    log.Clear();
  }
  std::string Active() const { return world->activeScene().name(); }
  /// Frames until the active scene is `scene` (at most `limit`); -1 when it never is.
  int FramesUntil(const std::string& scene, int limit) {
    // A frame runs before each check, so success returns at least 1 and callers can test for a
    // result above 0. A limit of 60 * 20 is twenty seconds at 60 frames a second.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Active() == scene) return i;
    }
    return -1;
  }
  platform::SimulatedMediation& Mediation() {
    return world->System<platform::AdSdks>().simulated().simulatedMediation();
  }
  // A start that goes to the save logs either the load line or the creation line, so the sum
  // counts reads whichever way they ended.
  int SaveReads() const { return log.Count(kLoaded) + log.Count(kCreatedPrefix); }
};

TEST_F(StartUpTest, TheSplashReadsTheSaveOnceAndOpensTheMenuAfterItsWaitPlusTwoSeconds) {
  EarlierLaunchSaved();
  ASSERT_TRUE(world->LoadScene("SplashScreen"));
  Frames(1);
  ASSERT_EQ(Active(), "SplashScreen");
  // Sampled after the frame that brings the scene in, so the wait is measured from the splash's
  // start and not from the load request.
  const double started = world->time().gameTime();
  auto* splash = world->FindFirst<VEX_SplashScreen>();
  ASSERT_NE(splash, nullptr);
  // With a wait of 0 the timing check below would no longer show that WaitTime is used.
  ASSERT_GT(splash->WaitTime, 0);
  EXPECT_EQ(splash->NextScene, Scenes::MainMenu);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveData::Instance->Coins, 321);
  EXPECT_EQ(log.Count(kLoaded), 1);
  EXPECT_EQ(VEX_SplashScreen::VersionText(), std::string("Version : ") + STUNT_VERSION);
  ASSERT_TRUE(splash->CurrentVersion);
  EXPECT_EQ(splash->CurrentVersion->text(), std::string("Version : ") + STUNT_VERSION);

  const double expected = splash->WaitTime + 2.0;
  const int frames = FramesUntil("MainMenu", 60 * 20);
  ASSERT_GT(frames, 0);
  // The load requested when the wait ends takes effect in the frame after.
  const double elapsed = world->time().gameTime() - started;
  EXPECT_GE(elapsed, expected);
  // The slack of two and a half frames, about 0.042 seconds, covers the rounding to whole frames
  // and the frame in which the load takes effect.
  EXPECT_LE(elapsed, expected + 2.5 / 60.0);
  EXPECT_EQ(SaveReads(), 1);
}

TEST_F(StartUpTest, ALevelStartedDirectlyLoadsTheSaveItself) {
  EarlierLaunchSaved();
  ASSERT_FALSE(GameManager::Instance().Initialized);
  // No splash has run, so the level's own call to InitializeGame has to bring the record in before
  // the next line of OnStart reads it.
  auto* level = world->CreateObject("GameController")->AddComponent<LevelProbe>();
  Frames(1);
  EXPECT_EQ(level->coinsSeen, 321);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveReads(), 1);
}

TEST_F(StartUpTest, ReturningToTheMenuDoesNotRereadTheSave) {
  EarlierLaunchSaved();
  world->LoadScene("SplashScreen");
  ASSERT_GT(FramesUntil("MainMenu", 60 * 20), 0);
  // The address is kept to prove that the same record stays alive; equal coins alone could also
  // come from a reload.
  const SaveData* live = SaveData::Instance.get();
  SaveData::Instance->Coins = 400;  // earned in a level, not saved yet

  // Whatever the file says now is not read again in this process.
  WriteFile("damaged");
  // A second pass through the splash now meets a damaged file. Reading it would reset the record
  // to 0 coins and rewrite the file, and the checks below rule out both.
  world->LoadScene("SplashScreen");
  ASSERT_GT(FramesUntil("MainMenu", 60 * 20), 0);
  auto* screen = world->CreateObject("MainMenuController")->AddComponent<LevelProbe>();
  Frames(1);

  EXPECT_EQ(SaveData::Instance.get(), live);
  EXPECT_EQ(screen->coinsSeen, 400);
  EXPECT_EQ(SaveReads(), 1);
  EXPECT_EQ(*FileText(), "damaged");
}

TEST_F(StartUpTest, TheOpeningSceneOpensConsentAfterThreeSeconds) {
  ASSERT_EQ(world->buildTable().opening(), "Opening");
  world->LoadScene(world->buildTable().opening());
  Frames(1);
  const double started = world->time().gameTime();
  ASSERT_GT(FramesUntil("Consent", 60 * 10), 0);
  const double elapsed = world->time().gameTime() - started;
  // The lower bound catches a scene change that comes too early; the upper one allows two and a
  // half frames for the load to take effect.
  EXPECT_GE(elapsed, 3.0);
  EXPECT_LE(elapsed, 3.0 + 2.5 / 60.0);
}

TEST_F(StartUpTest, YesIsRememberedAndTheNextLaunchSkipsTheDialog) {
  world->LoadScene("Consent");
  Frames(1);
  auto* consent = world->FindFirst<VEX_ConsentScript>();
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->IsAsking());
  ASSERT_TRUE(consent->dialog);
  EXPECT_EQ(consent->dialog->name(), "Dialog");
  Frames(120);
  EXPECT_EQ(Active(), "Consent");  // waits for the player

  consent->Yes();
  // The dialog closes within the call itself, while the scene only changes in the next frame.
  EXPECT_FALSE(consent->dialog->activeSelf());
  EXPECT_TRUE(consent->UserConsented);
  // Comparing with a filled optional also fails when nothing was reported, which a plain false
  // could hide.
  EXPECT_EQ(Mediation().reportedConsent(), std::optional<bool>(true));
  // Yes stores 1 under IsFirsttime, and that is what makes the next launch skip the dialog. The
  // key that differs only in case must stay unset.
  EXPECT_EQ(PreferenceKeys::IsFirsttime.Get(services->preferences), 1);
  EXPECT_FALSE(PreferenceKeys::IsfirstTime.IsSet(services->preferences));
  Frames(1);
  EXPECT_EQ(Active(), "SplashScreen");

  NextLaunch();
  world->LoadScene("Consent");
  Frames(1);
  // Looked up again because the earlier pointer belongs to the scene of the previous launch.
  consent = world->FindFirst<VEX_ConsentScript>();
  ASSERT_NE(consent, nullptr);
  EXPECT_FALSE(consent->IsAsking());
  EXPECT_FALSE(consent->dialog->activeSelf());
  EXPECT_FALSE(consent->UserConsented);  // a returning player is reported as not consenting
  EXPECT_EQ(Mediation().reportedConsent(), std::optional<bool>(false));
  Frames(1);
  EXPECT_EQ(Active(), "SplashScreen");
}

TEST_F(StartUpTest, NoIsNotRememberedSoTheDialogAsksAgain) {
  world->LoadScene("Consent");
  Frames(1);
  auto* consent = world->FindFirst<VEX_ConsentScript>();
  ASSERT_TRUE(consent && consent->IsAsking());
  consent->No();
  // The first answer is final: had this press counted, UserConsented and the stored flag would
  // both have changed.
  consent->Yes();  // a second press after the answer changes nothing
  EXPECT_FALSE(consent->UserConsented);
  EXPECT_EQ(Mediation().reportedConsent(), std::optional<bool>(false));
  // Nothing is stored for a refusal, so the next launch cannot tell it from a first run and asks
  // again.
  EXPECT_EQ(PreferenceKeys::IsFirsttime.Get(services->preferences), 0);
  Frames(1);
  EXPECT_EQ(Active(), "SplashScreen");

  NextLaunch();
  world->LoadScene("Consent");
  Frames(1);
  consent = world->FindFirst<VEX_ConsentScript>();
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->IsAsking());
}

TEST_F(StartUpTest, ThePolicyLinksComeFromTheBuildSettings) {
  std::vector<std::string> opened;
  // The launcher records the address and reports success, so no browser opens during the test.
  services->application.SetLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  world->LoadScene("Consent");
  Frames(1);
  auto* consent = world->FindFirst<VEX_ConsentScript>();
  ASSERT_NE(consent, nullptr);
  // The handlers are called by name, as text, so renaming one fails here and not at compile time.
  ASSERT_TRUE(consent->Call("openPrivacyPolicy"));
  ASSERT_TRUE(consent->Call("openTermPolicy"));
  const auto& settings = services->buildSettings;
  // Without this check an empty link opened as an empty link would pass the comparison.
  ASSERT_FALSE(settings.PrivacyPolicyLink().empty());
  EXPECT_EQ(opened, (std::vector<std::string>{settings.PrivacyPolicyLink(), settings.TermsLink()}));
}

TEST_F(StartUpTest, TheChainRunsFromTheBuildsFirstSceneToTheMainMenu) {
  world->LoadScene(world->buildTable().opening());
  bool answered = false;
  for (int i = 0; i < 60 * 15 && Active() != "MainMenu"; ++i) {
    Frames(1);
    // Looked up anew in each frame, since scene changes replace the objects. It is null outside
    // the consent scene, and the answered flag keeps Yes to one press.
    auto* consent = world->FindFirst<VEX_ConsentScript>();
    if (!answered && consent && consent->IsAsking()) {
      ASSERT_TRUE(consent->Call("Yes"));
      answered = true;
    }
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(Active(), "MainMenu");
  // There is no earlier save, so the whole chain creates the game once and never logs a load.
  EXPECT_EQ(log.Count(kCreatedPrefix), 1);
  EXPECT_EQ(log.Count(kLoaded), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_TRUE(FileText().has_value());
}

TEST_F(StartUpTest, EverySceneOfTheTableIsInTheBuild) {
  // The null pointer only selects the overload by its type; there is no Scenes object behind it.
  const auto& info = DescribeEnum(static_cast<Scenes*>(nullptr));
  ASSERT_EQ(info.members.size(), 8u);
  for (int value = 0; value < 8; ++value) {
    const std::string_view name = SceneName(static_cast<Scenes>(value));
    ASSERT_FALSE(name.empty()) << value;
    // The table finds scenes by exact name, so a spelling such as "CarrerLevel" must match the
    // build and cannot be corrected on one side only.
    EXPECT_GE(world->buildTable().IndexOf(name), 0) << name;
  }
  EXPECT_EQ(SceneName(Scenes::CarrerLevel), "CarrerLevel");
  EXPECT_EQ(SceneName(Scenes::DeathRace), "DeathRace");
  // The values run from 0 to 7, so 8 is the first one without a name and gives an empty text.
  EXPECT_TRUE(SceneName(static_cast<Scenes>(8)).empty());
  for (std::string_view literal :
       {SceneNames::Opening, SceneNames::Consent, SceneNames::SplashScreen, SceneNames::EndlessMode,
        SceneNames::MainMenu, SceneNames::PlayerSelection, SceneNames::Car2dGame}) {
    EXPECT_GE(world->buildTable().IndexOf(literal), 0) << literal;
  }
  // The scene's name contains a space that the constant's identifier cannot have.
  EXPECT_EQ(SceneNames::EndlessMode, "Endless Mode");
}

}  // namespace
