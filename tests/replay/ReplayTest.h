// ReplayTest: the course fixture's level scene with the replay pieces a level scene carries —
// the recorder, the ghost, the replay player with one puppet and its camera — added once the
// scene has loaded, and car 0 given a body to be seen by. The car floats without gravity, so a
// test moves it by its velocity and the physics step carries it, as driving would.
#pragma once

#include <cmath>
#include <vector>

#include "course/CourseTest.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "replay/ReplayGhost.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace stunt::test {

/// Where the car was when the recorder's clock read `time`.
struct Seen {
  float time;
  platform::Vector3 position;
  platform::Quaternion rotation;
};

class ReplayTest : public CourseTest {
 protected:
  /// The course fixture's level 1 (its finish trigger stands at x = 120) with the replay
  /// pieces; the cars are still held.
  void StartRun() {
    StartLevel(1, 1);
    ASSERT_NE(player, nullptr);
    Car().AddComponent<platform::MeshRenderer>()->size = {1.8f, 1, 4};
    platform::GameObject* ghostCar = world->CreateObject("Ghost");
    ghostCar->SetActive(false);
    platform::GameObject* puppet = world->CreateObject("Puppet");
    puppet->SetActive(false);
    platform::GameObject* camera = world->CreateObject("ReplayCam");
    camera->AddComponent<platform::Camera>();
    camera->SetActive(false);
    platform::GameObject* replay = world->CreateObject("Replay");
    recorder_ = replay->AddComponent<ReplayRecorder>();
    ghost = replay->AddComponent<ReplayGhost>();
    ghost->ghostCar = ghostCar;
    viewer = replay->AddComponent<ReplayPlayer>();
    viewer->puppets = {puppet};
    viewer->replayCamera = camera;
    Frames(1);
  }
  /// "GO!": the cars are let go.
  void Go() {
    manager->ControlsOn();
    // Two frames hold at least one physics step, where the recorder sees the car go.
    Frames(2);
    ASSERT_FALSE(player->rcc->held());
  }
  ReplayRecorder& Recorder() { return *recorder_; }
  platform::RigidBody& Body() { return *player->_rb; }

  /// Drives for `seconds` on a curve of 40 m radius at 20 m/s, turning as it goes, and notes
  /// where the car was after each frame.
  std::vector<Seen> DriveCurve(double seconds) {
    std::vector<Seen> seen;
    Body().SetAngularVelocity({0, 0.5f, 0.2f});
    const double start = world->time().gameTime();
    while (world->time().gameTime() < start + seconds) {
      const float t = Recorder().runTime();
      Body().SetVelocity({20 * std::cos(0.5f * t), 0, 20 * std::sin(0.5f * t)});
      Frames(1);
      seen.push_back(
          {Recorder().runTime(), Car().transform().position(), Car().transform().rotation()});
    }
    return seen;
  }
  /// Waits `delay` s of game time after "GO!", then drives straight at 20 m/s to the finish.
  void DriveToFinish(double delay) {
    const double start = world->time().gameTime();
    while (world->time().gameTime() < start + delay) Frames(1);
    Body().SetVelocity({20, 0, 0});
    for (int i = 0; i < 60 * 20 && !gm().Drag; ++i) Frames(1);
    ASSERT_TRUE(gm().Drag) << "the car never reached the finish";
  }
  /// Through the finish sequence to the level end.
  void ToLevelEnd() {
    for (int i = 0; i < 60 * 10 && Recorder().phase() == ReplayRecorder::Phase::Recording; ++i) {
      Frames(1);
    }
    ASSERT_EQ(Recorder().phase(), ReplayRecorder::Phase::Closed);
  }

  ReplayGhost* ghost = nullptr;
  ReplayPlayer* viewer = nullptr;

 private:
  ReplayRecorder* recorder_ = nullptr;
};

}  // namespace stunt::test
