// The settings panel: each switch flips its flag, shows its indicators and saves at once; the
// sound switch pauses all audio; vibration buzzes either way; showing the panel saves even
// with nothing changed; in a level the steering layout of the level follows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "career/LevelManager.h"
#include "game/GameManager.h"
#include "panels/Settings.h"
#include "persistence/GameStartup.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Json.h"
#include "support/WorldTest.h"

namespace {

// Drives a Settings panel by its button methods and compares what each press leaves behind in the
// live SaveData record, the save file, the indicator objects, the audio pause and the vibration
// count. The constructor starts the game first, so that a live record exists, and builds the panel
// hidden. A test then shows the panel, mostly through Open(), and presses its buttons. The record
// and the audio pause are process-wide, so the statics are reset both before and after a test.
class SettingsTest : public stunt::test::WorldTest {
 protected:
  SettingsTest() {
    platform::ProcessStatics::ResetAll();
    GameStartup::InitializeGame();
    panelObject = world->CreateObject("SettingsPanel");
    // Hidden before the component is added, so the indicator references wired below are all set by
    // the time a test first shows the panel.
    panelObject->SetActive(false);
    settings = panelObject->AddComponent<Settings>();
    auto pair = [&](const char* name, platform::Ref<platform::GameObject>& on,
                    platform::Ref<platform::GameObject>& off) {
      platform::GameObject* row = world->CreateObject(name, &panelObject->transform());
      on = world->CreateObject("On", &row->transform());
      off = world->CreateObject("Off", &row->transform());
    };
    pair("Music", settings->musicOn, settings->musicOff);
    pair("Sound", settings->soundOn, settings->soundOff);
    pair("ReverseCam", settings->ReverseCamOn, settings->ReverseCamOff);
    pair("Vibration", settings->vibraionOn, settings->vibrationOff);
    pair("Left", settings->leftSelected, settings->leftUnSelected);
    pair("Right", settings->rightSelected, settings->rigthUnSelected);
  }
  ~SettingsTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  void Open() {
    panelObject->SetActive(true);
    Frames(1);
  }
  SaveData& Save() { return *SaveData::Instance; }
  nlohmann::ordered_json File() const {
    auto text = services->dataFolder.Read(VEX_SaveLoad::kFileName);
    // A file that is absent or does not parse comes back as JSON null, so comparing one of its
    // members with true or false fails instead of passing by accident.
    return text ? platform::Json::Parse(*text).value_or(nullptr) : nullptr;
  }
  static bool Shown(const platform::Ref<platform::GameObject>& ref) { return ref->activeSelf(); }

  platform::GameObject* panelObject = nullptr;
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, ShowingThePanelSavesEvenWithNothingChanged) {
  // Removes the file that startup left behind; otherwise the check below could be reading that one
  // and not a file written by the showing.
  ASSERT_TRUE(services->dataFolder.Delete(VEX_SaveLoad::kFileName));
  Open();
  const auto file = File();
  // This must stop the test on failure: indexing a const JSON value that is not an object throws.
  ASSERT_TRUE(file.is_object()) << "the first showing wrote the save file";
  EXPECT_EQ(file["hashOfSaveData"], VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON()));
  EXPECT_TRUE(Shown(settings->soundOn));
  EXPECT_FALSE(Shown(settings->soundOff));
}

// One row per switch. The method is called by name as a button would do it, member is the key in
// the save file, and the member pointers pick the flag and its two indicators.
struct SwitchCase {
  const char* method;
  const char* member;
  bool SaveData::*flag;
  platform::Ref<platform::GameObject> Settings::*on;
  platform::Ref<platform::GameObject> Settings::*off;
};

TEST_F(SettingsTest, EachSwitchFlipsItsFlagShowsItsIndicatorsAndSaves) {
  const SwitchCase cases[] = {
      {"AdjustSound", "soundOn", &SaveData::soundOn, &Settings::soundOn, &Settings::soundOff},
      {"AdjustMusic", "musicOn", &SaveData::musicOn, &Settings::musicOn, &Settings::musicOff},
      {"AdjustReverseCamera", "ReverseCam", &SaveData::ReverseCam, &Settings::ReverseCamOn,
       &Settings::ReverseCamOff},
      {"AdjustVibration", "vibrationOn", &SaveData::vibrationOn, &Settings::vibraionOn,
       &Settings::vibrationOff},
  };
  Open();
  for (const SwitchCase& c : cases) {
    // The flags start out true, so the first press must give false and the second true. Two
    // presses also put the flag back before the next row.
    for (bool expected : {false, true}) {
      ASSERT_TRUE(settings->Call(c.method)) << c.method;
      EXPECT_EQ(Save().*c.flag, expected) << c.method;
      EXPECT_EQ(File()[c.member], expected) << c.method;
      EXPECT_EQ(Shown(settings->*c.on), expected) << c.method;
      EXPECT_EQ(Shown(settings->*c.off), !expected) << c.method;
    }
  }
}

TEST_F(SettingsTest, TheSoundSwitchPausesAllAudioAtOnce) {
  Open();
  EXPECT_FALSE(platform::AudioListener::pause());
  settings->AdjustSound();
  EXPECT_TRUE(platform::AudioListener::pause());
  settings->AdjustSound();
  EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(SettingsTest, ASavedSoundOffPausesTheAudioWhenThePanelShows) {
  // Set straight in the record while the panel is still hidden, so only the showing itself can
  // have paused the audio; no switch is pressed.
  Save().soundOn = false;
  Open();
  EXPECT_TRUE(platform::AudioListener::pause());
  EXPECT_TRUE(Shown(settings->soundOff));
}

TEST_F(SettingsTest, SwitchingVibrationOffStillVibratesOnce) {
  Open();
  // Counted from here, so buzzes made before the first press do not matter. Off gives before + 1,
  // on gives before + 2, and the music switch must leave it there.
  const int before = services->device.VibrationCount();
  settings->AdjustVibration();
  EXPECT_FALSE(Save().vibrationOn);
  EXPECT_EQ(services->device.VibrationCount(), before + 1);
  settings->AdjustVibration();
  EXPECT_TRUE(Save().vibrationOn);
  EXPECT_EQ(services->device.VibrationCount(), before + 2);
  settings->AdjustMusic();
  EXPECT_EQ(services->device.VibrationCount(), before + 2);
}

TEST_F(SettingsTest, TheSteeringButtonsPickALayoutAndShowItsIndicators) {
  Open();
  settings->LeftControls();
  EXPECT_FALSE(Save().rightControl);
  EXPECT_EQ(File()["rightControl"], false);
  // Each side has its own pair of indicators. Choosing left lights left's selected and right's
  // unselected object and hides the other two, so exactly one of each pair is visible.
  EXPECT_TRUE(Shown(settings->leftSelected));
  EXPECT_TRUE(Shown(settings->rigthUnSelected));
  EXPECT_FALSE(Shown(settings->rightSelected));
  EXPECT_FALSE(Shown(settings->leftUnSelected));
  settings->RightControls();
  EXPECT_TRUE(Save().rightControl);
  EXPECT_TRUE(Shown(settings->rightSelected));
  EXPECT_TRUE(Shown(settings->leftUnSelected));
  EXPECT_FALSE(Shown(settings->leftSelected));
  EXPECT_FALSE(Shown(settings->rigthUnSelected));
}

TEST_F(SettingsTest, InALevelTheLevelsSteeringLayoutFollows) {
  platform::GameObject* left = world->CreateObject("LeftControl");
  platform::GameObject* right = world->CreateObject("RightControl");
  platform::GameObject* level = world->CreateObject("LevelManager");
  // Switched off while the two layouts are assigned, so the manager has both when it wakes.
  // Switching it on registers it as the instance at once, without a frame.
  level->SetActive(false);
  auto* manager = level->AddComponent<LevelManager>();
  manager->LeftControl = left;
  manager->RightControl = right;
  level->SetActive(true);
  ASSERT_EQ(LevelManager::instance.Get(), manager);

  settings->gameplay = true;
  panelObject->SetActive(true);
  // Called directly, with no frame run. No steering button has been pressed yet, so the right
  // layout appears because the record still holds its starting value.
  settings->SettingsAdjustment();
  EXPECT_TRUE(right->activeSelf());
  EXPECT_FALSE(left->activeSelf());
  settings->LeftControls();
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

// There is no manager here and gameplay is not set. RightControls() is the telling call, since in
// a level it would hide the left layout; neither press may log a missing manager either.
TEST_F(SettingsTest, OutsideALevelTheLayoutsAreLeftAlone) {
  platform::GameObject* left = world->CreateObject("LeftControl");
  Open();
  settings->LeftControls();
  settings->RightControls();
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(log.Contains("no LevelManager"));
}

TEST_F(SettingsTest, CloseHidesThePanelAfterThreeTenthsOfASecond) {
  Open();
  settings->OnClose();
  // At 60 frames a second 0.3 s is 18 frames. Looking after 17 and again after 19 leaves one frame
  // of slack on either side.
  Frames(17);
  EXPECT_TRUE(panelObject->activeSelf());
  Frames(2);
  EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(SettingsTest, WithoutALiveRecordNothingIsChangedOrSaved) {
  // Dropped after the constructor has created it. Both the showing and the switch would normally
  // save, so the file is deleted as well and must still be absent at the end.
  SaveData::Instance.reset();
  ASSERT_TRUE(services->dataFolder.Delete(VEX_SaveLoad::kFileName));
  Open();
  settings->AdjustSound();
  EXPECT_TRUE(log.Contains("Settings: there is no live save record"));
  EXPECT_FALSE(services->dataFolder.Read(VEX_SaveLoad::kFileName).has_value());
}

}  // namespace
