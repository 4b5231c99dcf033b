// Audio: which clip played on which source, once or looped; clips ending after their length in
// game time; the global pause; one-shots; clip files and generated tones; pitch changes and the
// music switch; one click sound for a screen's buttons.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/AudioButtonClicks.h"
#include "platform/fx/AudioListener.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/AudioSystem.h"
#include "platform/ui/Button.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

// Drives audio sources through a real world and audio system, with a recorder as the backend, so
// that tests read back what was asked for instead of listening. Sources are set up through one
// helper, then played, paused or changed. Frames move game time on, and the recorder is queried by
// clip and by the name or path of the object. Fields such as pitch are plain values that reach the
// backend when a frame runs, so a test has to run one before it checks them.
class AudioTest : public WorldTest {
 protected:
  // The backend goes in before a test makes its first source, so no play is missed. The fixture
  // keeps its own pointer to the recorder for the queries.
  AudioTest() : WorldTest(FixtureDir("ui")) {
    recorder = std::make_shared<AudioRecorder>();
    world->System<AudioSystem>().SetBackend(recorder);
  }
  AudioSource* Source(const char* name, const char* clip, bool loop = false) {
    GameObject* go = world->CreateObject(name);
    auto* s = go->AddComponent<AudioSource>();
    // Starting by itself would add a play to the recorder's counts; with this off, a test's own
    // calls account for them.
    s->playOnStart = false;
    s->loop = loop;
    EXPECT_TRUE(s->clip.Assign(clip)) << clip;
    return s;
  }
  std::shared_ptr<AudioRecorder> recorder;
};

TEST_F(AudioTest, TheRecorderTellsWhichClipPlayedOnWhichSourceOnceOrLooped) {
  AudioSource* engine = Source("Engine", "tone:110:0.5", true);
  AudioSource* horn = Source("Horn", "beep");
  engine->Play();
  horn->Play();
  horn->PlayOneShot(engine->clip.Get(), 0.5f);
  EXPECT_EQ(recorder->Plays("beep", "Horn"), 1);
  EXPECT_EQ(recorder->Plays("beep", "Engine"), 0);
  EXPECT_EQ(recorder->LoopedPlays("tone:110:0.5", "/Engine"), 1);
  EXPECT_EQ(recorder->LoopedPlays("beep"), 0);
  // The one-shot counts under the source that played it, although Horn's own clip is still the
  // beep.
  EXPECT_EQ(recorder->Plays("tone:110:0.5", "Horn"), 1) << "the one-shot";
  Seconds(2);
  EXPECT_EQ(recorder->Sounding("tone:110:0.5", "Engine"), 1) << "a loop keeps going";
  // A clip that runs out counts as a finish, while Stop() below counts as a stop. Two seconds
  // cover the beep's 0.25 s and several rounds of the 0.5 s loop.
  EXPECT_EQ(recorder->Finishes("beep", "Horn"), 1);
  EXPECT_FALSE(horn->isPlaying());
  engine->Stop();
  EXPECT_EQ(recorder->Stops("tone:110:0.5", "Engine"), 1);
  EXPECT_EQ(recorder->Sounding("tone:110:0.5"), 0);
}

TEST_F(AudioTest, AClipPlaysForItsLengthInGameTimeAndHoldsWhilePaused) {
  AudioSource* horn = Source("Horn", "beep");  // 0.25 s
  ASSERT_NEAR(horn->clip->length(), 0.25f, 1e-6);
  horn->Play();
  // At 60 frames a second, 14 frames are 0.233 s, just short of the clip's 0.25 s.
  Frames(14);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_NEAR(horn->time(), 14 / 60.0f, 1e-4);
  AudioListener::SetPause(true);
  EXPECT_TRUE(recorder->listenerPaused());
  // A whole second, four times the clip's length: if time ran on during the pause, the clip would
  // be over.
  Frames(60);
  EXPECT_TRUE(horn->isPlaying()) << "the global pause holds it";
  // The pause is lifted before the time scale goes to 0, so that the next hold is due to the time
  // scale alone.
  AudioListener::SetPause(false);
  world->time().SetTimeScale(0);
  Frames(60);
  EXPECT_TRUE(horn->isPlaying()) << "so does a paused game";
  world->time().SetTimeScale(1);
  Frames(1);
  EXPECT_FALSE(horn->isPlaying()) << "ends in the 15th frame of play: 15/60 s";
  EXPECT_EQ(recorder->Finishes("beep"), 1);
}

TEST_F(AudioTest, SourcesPauseStopWithTheirObjectAndPlayOnStart) {
  AudioSource* horn = Source("Horn", "tone:440:1");
  horn->Play();
  horn->Pause();
  Frames(90);
  // A source paused by itself reports that it is not playing, unlike one held by the global pause.
  // The 90 frames are 1.5 s, longer than the 1 s tone, so playing again after UnPause() shows that
  // its place was kept.
  EXPECT_FALSE(horn->isPlaying());
  horn->UnPause();
  EXPECT_TRUE(horn->isPlaying());
  horn->gameObject().SetActive(false);
  EXPECT_EQ(recorder->Stops("tone:440:1", "Horn"), 1);
  // Set while the object is inactive, so that activating it starts the clip. That is the second
  // play; UnPause() did not count as one.
  horn->playOnStart = true;
  horn->gameObject().SetActive(true);
  EXPECT_EQ(recorder->Plays("tone:440:1", "Horn"), 2);
  horn->Play();  // from the start again: the old voice stops
  EXPECT_EQ(recorder->Sounding("tone:440:1"), 1);
  world->Destroy(&horn->gameObject());
  Frames(1);
  EXPECT_EQ(recorder->Sounding("tone:440:1"), 0);
  // The system must let go of the voice as well, not just the recorder.
  EXPECT_EQ(world->System<AudioSystem>().activeVoices(), 0);
}

TEST_F(AudioTest, ClipNamesResolveToFilesOrTonesAndBadOnesAreRefused) {
  AudioClipRef clip;
  EXPECT_TRUE(clip.Assign("beep"));
  EXPECT_EQ(clip->sampleRate(), 8000);
  // 0.25 s at 8000 samples a second.
  EXPECT_EQ(clip->samples().size(), 2000u);
  EXPECT_TRUE(clip.Assign("tone:440:0.2"));
  EXPECT_NEAR(clip->length(), 0.2f, 1e-4);
  // In order: a zero frequency, no length, a stray letter after the length, a name with no clip,
  // and a path that leads out of the folder.
  for (const char* bad : {"tone:0:1", "tone:440", "tone:440:0.2x", "missing", "../sounds/beep"}) {
    EXPECT_FALSE(clip.Assign(bad)) << bad;
  }
  // Unlike the names above, this one is expected to leave a log line that names the file.
  EXPECT_FALSE(clip.Assign("broken"));
  EXPECT_TRUE(log.Contains("broken.wav could not be decoded"));
}

TEST_F(AudioTest, OggClipsComeFromTheMusicFolderTooAndDecodeOnlyWhenHeard) {
  AudioClipRef clip;
  ASSERT_TRUE(clip.Assign("loop"));  // music/loop.ogg: 0.5 s of stereo at 22050 Hz
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  // The count covers both channels: 0.5 s at 22050 Hz is 11025 samples in each.
  EXPECT_EQ(clip->samples().size(), 2u * 11025u);
}

TEST_F(AudioTest, PitchChangesReachTheBackendAndMusicFollowsTheMusicSwitch) {
  AudioSource* engine = Source("Engine", "tone:110:0.5", true);
  AudioSource* music = Source("Music", "tone:220:2", true);
  music->music = true;
  music->volume = 0.4f;
  engine->Play();
  music->Play();
  engine->pitch = 1.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(recorder->PitchOf("Engine"), 1.5f);
  // Counting all records shows that the small step sends nothing at all, not merely that the pitch
  // reads the same.
  const size_t before = recorder->records().size();
  engine->pitch = 1.501f;  // a step too small to tell
  Frames(1);
  EXPECT_EQ(recorder->records().size(), before);
  EXPECT_FLOAT_EQ(recorder->PitchOf("Engine"), 1.5f);

  AudioListener::SetMusicOn(false);
  Frames(1);
  EXPECT_FALSE(AudioListener::musicOn());
  // The switch silences the voice but leaves the source's volume field at 0.4, which is the value
  // that comes back when music is on again.
  EXPECT_FLOAT_EQ(recorder->VolumeOf("Music"), 0);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("Engine"), 1) << "effects go on";
  EXPECT_TRUE(music->isPlaying()) << "the music keeps its place";
  AudioListener::SetMusicOn(true);
  Frames(1);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("Music"), 0.4f);
  // A music source started while the music is off starts silent.
  AudioListener::SetMusicOn(false);
  music->Play();
  // No frame has run since Play(), so the silence must be part of the start itself and not a later
  // update.
  EXPECT_FLOAT_EQ(recorder->VolumeOf("Music"), 0);
  EXPECT_TRUE(recorder->records().back().music);
}

TEST_F(AudioTest, ButtonClicksPlayTheClickForEveryButtonBelowTheRootOnly) {
  GameObject* canvas = world->CreateObject("Canvas");
  GameObject* play = world->CreateObject("Play", &canvas->transform());
  GameObject* hidden = world->CreateObject("Hidden", &canvas->transform());
  GameObject* outside = world->CreateObject("Outside");
  auto* playButton = play->AddComponent<Button>();
  auto* hiddenButton = hidden->AddComponent<Button>();
  auto* outsideButton = outside->AddComponent<Button>();
  hidden->SetActive(false);
  AudioSource* click = Source("Click", "tone:1800:0.03");
  auto* clicks = click->gameObject().AddComponent<AudioButtonClicks>();
  clicks->buttons = canvas;
  // The buttons are picked up when the frame runs, so the root has to be set before it.
  Frames(1);
  EXPECT_EQ(clicks->buttonCount(), 2) << "the inactive one too";
  playButton->Click();
  outsideButton->Click();
  EXPECT_EQ(recorder->Plays("tone:1800:0.03", "Click"), 1);
  hidden->SetActive(true);
  // No frame runs between activating the button and clicking it: the click is heard because the
  // button was picked up while still inactive.
  hiddenButton->Click();
  EXPECT_EQ(recorder->Plays("tone:1800:0.03", "Click"), 2);
}

}  // namespace
}  // namespace stunt::test
