// The car's sounds: the engine's pitch and volume follow the revs as the car speeds up, a held
// car revs with the throttle, the tyres squeal in a slide, and a hard hit knocks once.
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/AudioSystem.h"
#include "platform/vehicle/CarAudio.h"

namespace stunt::test {
namespace {

using platform::AudioSource;
using platform::CarAudio;
using platform::CarController;

// Checks car sounds through a recording backend instead of a real output. The constructor installs
// the recorder, Audio hangs three named sources under a car and connects them to CarAudio, and the
// tests then drive, hold or push the car and ask the recorder what played. Queries go by clip
// string and object name, so both have to match what Audio sets up.
class CarAudioTest : public VehicleFixture {
 protected:
  // The recorder is shared: the audio system plays into it while the fixture keeps its own pointer
  // for the queries.
  CarAudioTest() {
    recorder = std::make_shared<platform::AudioRecorder>();
    world->System<platform::AudioSystem>().SetBackend(recorder);
  }

  AudioSource* Sound(CarController* car, const char* name, const char* clip, bool loop) {
    GameObject* go = world->CreateObject(name, &car->transform());
    auto* s = go->AddComponent<AudioSource>();
    // With automatic start off, a recorded play comes from CarAudio and not from the source
    // itself, which the play counts rely on.
    s->playOnStart = false;
    s->loop = loop;
    EXPECT_TRUE(s->clip.Assign(clip));
    return s;
  }

  CarAudio* Audio(CarController* car) {
    auto* audio = car->gameObject().AddComponent<CarAudio>();
    audio->engineSource = Sound(car, "Engine", "tone:90:1", true);
    audio->skidSource = Sound(car, "Skid", "tone:1100:1", true);
    audio->impactSource = Sound(car, "Impact", "tone:60:0.3", false);
    // Uses the same clip string as the impact source, so the recorder finds the knock under one
    // key.
    audio->impactClip.Assign("tone:60:0.3");
    return audio;
  }

  std::shared_ptr<platform::AudioRecorder> recorder;
};

TEST_F(CarAudioTest, TheEnginePitchRisesWithTheCarsSpeed) {
  Ground({0, -0.5f, 0}, {40, 1, 3000});
  CarController* car = Car("car", {0, 0.1f, -1400});
  car->SetTopSpeed(120);
  CarAudio* audio = Audio(car);
  Frames(30);
  ASSERT_EQ(recorder->LoopedPlays("tone:90:1", "Engine"), 1) << "the engine runs with the car";
  const float idle = recorder->PitchOf("Engine");
  const float idleVolume = recorder->VolumeOf("Engine");
  EXPECT_NEAR(idle, audio->idlePitch, 0.01f);
  car->SetThrottleInput(1);
  float atHalf = 0, halfVolume = 0;
  int gears = 0;
  for (int i = 0; i < 60 * 40 && car->speed() < 117; ++i) {
    Frames(1);
    // gear() counts from 0, so one is added to compare the highest gear reached with the number of
    // gears.
    gears = std::max(gears, audio->gear() + 1);
    // Zero means not sampled yet, so pitch and volume are taken once, on the first frame above
    // half of the top speed of 120.
    if (atHalf == 0 && car->speed() > 60) {
      atHalf = recorder->PitchOf("Engine");
      halfVolume = recorder->VolumeOf("Engine");
    }
  }
  // Half a second more at full throttle lets the pitch settle before the reading at the top.
  Frames(30);
  const float atTop = recorder->PitchOf("Engine");
  EXPECT_GT(atHalf, idle + 0.2f);
  EXPECT_GT(atTop, atHalf + 0.1f);
  EXPECT_NEAR(atTop, audio->maxPitch, 0.1f) << "full revs in top gear";
  EXPECT_GT(halfVolume, idleVolume);
  EXPECT_EQ(gears, audio->gears) << "it went up through every gear";
  EXPECT_EQ(recorder->Plays("tone:1100:1"), 0) << "no squeal driving straight";
}

TEST_F(CarAudioTest, AHeldCarRevsWithTheThrottleAndFallsBackToIdle) {
  Ground({0, -0.5f, 0}, {40, 1, 200});
  CarController* car = Car("car", {0, 0.1f, 0});
  CarAudio* audio = Audio(car);
  car->SetHeld(true);
  Frames(30);
  car->SetThrottleInput(1);
  Frames(60);
  EXPECT_GT(recorder->PitchOf("Engine"), audio->idlePitch + 0.5f);
  EXPECT_LT(car->speed(), 1.0f);
  car->SetThrottleInput(0);
  Frames(60);
  EXPECT_NEAR(recorder->PitchOf("Engine"), audio->idlePitch, 0.01f);
  // No frame is run before the check, so switching the object off must silence the loop at once.
  car->gameObject().SetActive(false);
  EXPECT_EQ(recorder->Sounding("tone:90:1"), 0) << "the engine stops with the car";
}

TEST_F(CarAudioTest, TheTyresSquealInASlideAndAHardHitKnocksOnce) {
  Ground({0, -0.5f, 0}, {400, 1, 400});
  CarController* car = Car("car", {0, 0.1f, 0});
  Audio(car);
  Frames(30);
  auto* body = car->GetComponent<platform::RigidBody>();
  // The car faces +Z, so a velocity along X is pure side slip.
  body->SetVelocity({12, 0, 0});  // sideways
  Frames(2);
  EXPECT_EQ(recorder->Sounding("tone:1100:1", "Skid"), 1);
  // Three seconds for the tyres to use up the slide; the squeal has to end by itself.
  Frames(180);
  EXPECT_EQ(recorder->Sounding("tone:1100:1", "Skid"), 0) << "it stops once the car grips";

  // The near face is at z = 29.5, within reach of 90 frames at 20 m/s, which cover at most 30 m.
  GameObject* wall = Ground({0, 1, 30}, {20, 4, 1});
  (void)wall;
  body->SetVelocity({0, 0, 20});
  Frames(90);
  // The count covers the whole test, so it also shows that the slide before made no knock.
  EXPECT_EQ(recorder->Plays("tone:60:0.3", "Impact"), 1);
}

}  // namespace
}  // namespace stunt::test
