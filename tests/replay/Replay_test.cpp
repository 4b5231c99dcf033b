// Recording a run and showing it again: the poses played back, the ghost of the best run, the
// result panel's time against the best and the ghost switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "persistence/PreferenceKeys.h"
#include "replay/GhostSetting.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayTest.h"

namespace stunt::test {
namespace {

/// Position within 2 cm and rotation within half a degree.
constexpr float kNear = 0.02f;
constexpr float kTurn = 0.5f;

float DegreesBetween(const platform::Quaternion& a, const platform::Quaternion& b) {
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

/// The car's pose at `time`, between the two notes around it.
ReplayPose SeenAt(const std::vector<Seen>& seen, float time) {
  auto after = std::lower_bound(seen.begin(), seen.end(), time,
                                [](const Seen& s, float t) { return s.time < t; });
  if (after == seen.begin()) return {after->position, after->rotation};
  if (after == seen.end()) return {seen.back().position, seen.back().rotation};
  const auto before = after - 1;
  const float f = (time - before->time) / std::max(after->time - before->time, 1e-6f);
  return {glm::mix(before->position, after->position, f),
          glm::slerp(before->rotation, after->rotation, f)};
}

class RecordingTest : public ReplayTest {};

TEST_F(RecordingTest, ARecordedRunPlayedBackFromItsFileIsWhereTheCarWas) {
  StartRun();
  EXPECT_EQ(Recorder().phase(), ReplayRecorder::Phase::Waiting) << "held on the grid";
  Frames(30);
  EXPECT_EQ(Recorder().run().sampleCount(), 0) << "nothing is recorded before GO!";
  Go();
  const std::vector<Seen> seen = DriveCurve(4);
  Recorder().EndRun(false);
  const RunRecording& run = Recorder().run();
  EXPECT_NEAR(run.duration(), 4, 0.1);
  EXPECT_NEAR(run.sampleCount(), 4 * 25, 3);

  // The run as the game reads it back from the data folder, not only from memory.
  RunRecording fromFile;
  ASSERT_TRUE(ReplayFile::Load(ReplayFile::kLastRun, fromFile));
  for (const Seen& s : seen) {
    if (s.time > run.duration()) break;
    const ReplayPose pose = fromFile.PoseAt(0, s.time);
    EXPECT_LT(glm::distance(pose.position, s.position), kNear) << "at " << s.time << " s";
    EXPECT_LT(DegreesBetween(pose.rotation, s.rotation), kTurn) << "at " << s.time << " s";
  }
  EXPECT_FALSE(services->dataFolder.Exists(ReplayFile::GhostName(1, 1)))
      << "a run that did not finish is no ghost";

  // The REPLAY button: the run's car follows the same poses at the playback's own time.
  viewer->Play();
  ASSERT_TRUE(viewer->playing);
  platform::GameObject* puppet = viewer->puppets[0].Get();
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    // The car sat still for a step or two after GO!: between notes a frame apart the kink
    // where it set off is not where a straight line between them would put it.
    if (viewer->playhead < 0.1f) continue;
    const ReplayPose truth = SeenAt(seen, viewer->playhead);
    EXPECT_LT(glm::distance(puppet->transform().position(), truth.position), kNear)
        << "at " << viewer->playhead << " s";
    EXPECT_LT(DegreesBetween(puppet->transform().rotation(), truth.rotation), kTurn);
  }
  EXPECT_NEAR(viewer->playhead, 2, 0.02);
  EXPECT_FALSE(Car().GetComponent<platform::MeshRenderer>()->visible)
      << "the real car is not seen over its replay";
  viewer->Back();
  EXPECT_FALSE(viewer->playing);
  EXPECT_TRUE(Car().GetComponent<platform::MeshRenderer>()->visible);
}

TEST_F(RecordingTest, ThePlaybackPausesAndRunsAtHalfAndDoubleSpeed) {
  StartRun();
  Go();
  DriveCurve(4);
  Recorder().EndRun(false);
  viewer->Play();
  struct Case {
    const char* what;
    void (*press)(ReplayPlayer&);
    float advance;  // playback seconds per second of real time
  };
  const Case cases[] = {
      {"x0.5", [](ReplayPlayer& p) { p.Slower(); }, 0.5f},
      {"x0.5 again: x1", [](ReplayPlayer& p) { p.Slower(); }, 1},
      {"x2", [](ReplayPlayer& p) { p.Faster(); }, 2},
      {"pause", [](ReplayPlayer& p) { p.TogglePause(); }, 0},
      {"play on", [](ReplayPlayer& p) { p.TogglePause(); }, 2},
  };
  for (const Case& c : cases) {
    c.press(*viewer);
    const float before = viewer->playhead;
    Frames(30);
    EXPECT_NEAR(viewer->playhead - before, 0.5f * c.advance, 1e-3f) << c.what;
  }
  // At the end the playback stops; PAUSE then plays it again from the start.
  Frames(240);
  EXPECT_TRUE(viewer->ended);
  EXPECT_FLOAT_EQ(viewer->playhead, viewer->source()->duration());
  viewer->TogglePause();
  EXPECT_FALSE(viewer->ended);
  EXPECT_FLOAT_EQ(viewer->playhead, 0);
}

TEST_F(RecordingTest, AGhostFromARunTwoSecondsFasterFinishesTwoSecondsAhead) {
  StartRun();
  Go();
  DriveToFinish(1);
  ToLevelEnd();
  const float first = Recorder().run().finishTime;
  ASSERT_TRUE(Recorder().newBest());
  ASSERT_TRUE(services->dataFolder.Exists(ReplayFile::GhostName(1, 1)));
  EXPECT_EQ(TextOf("/Canvas/LevelComplete/RunTime"), "<no text at /Canvas/LevelComplete/RunTime>")
      << "the fixture's panel has no time label; the recorder writes only those it is given";

  // The next attempt starts 2 s later off the line.
  StartRun();
  ASSERT_TRUE(Recorder().hasBest());
  ASSERT_TRUE(ghost->racing);
  platform::GameObject* ghostCar = ghost->ghostCar.Get();
  EXPECT_FALSE(ghostCar->activeSelf()) << "the ghost waits on the grid until GO!";
  Go();
  EXPECT_TRUE(ghostCar->activeSelf());

  float ghostCrossed = -1;
  const platform::Vector3 finish = Object("/Course/Finish")->transform().position();
  const double start = world->time().gameTime();
  while (world->time().gameTime() < start + 3) Frames(1);
  Body().SetVelocity({20, 0, 0});
  for (int i = 0; i < 60 * 20 && !gm().Drag; ++i) {
    Frames(1);
    if (ghostCrossed < 0 && ghostCar->transform().position().x >= finish.x - 2) {
      ghostCrossed = Recorder().runTime();
    }
  }
  ASSERT_TRUE(gm().Drag);
  ToLevelEnd();
  const float second = Recorder().run().finishTime;
  EXPECT_NEAR(second - first, 2, 0.05);
  EXPECT_NEAR(ghostCrossed, first, 0.05) << "the ghost reaches the line when the best run did";
  EXPECT_NEAR(second - ghostCrossed, 2, 0.05);

  EXPECT_FALSE(Recorder().newBest()) << "a slower run leaves the best as it was";
  RunRecording best;
  ASSERT_TRUE(ReplayFile::Load(ReplayFile::GhostName(1, 1), best));
  EXPECT_FLOAT_EQ(best.finishTime, first);
  EXPECT_FALSE(ghostCar->activeSelf()) << "the ghost goes when the run is over";
}

TEST_F(RecordingTest, TheRunsEventsAreRecordedWhenTheyHappen) {
  StartRun();
  // On the grid just before the crash zone (x = 140); the restart pose stays at the spawn.
  Car().transform().SetPosition({134, 1, 0});
  Go();
  Body().SetVelocity({20, 0, 0});
  for (int i = 0; i < 60 && manager->live == 2; ++i) Frames(1);
  ASSERT_EQ(manager->live, 1) << "the crash zone spent a life";
  Frames(2);
  EXPECT_LT(Car().transform().position().x, 1) << "put back at the spawn";
  Body().SetVelocity({20, 0, 0});
  for (int i = 0; i < 120 && manager->CoinsCOunt == 0; ++i) Frames(1);
  Frames(2);
  Recorder().EndRun(false);

  const std::vector<ReplayEvent>& events = Recorder().run().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, ReplayEventKind::Crash);
  EXPECT_EQ(events[0].value, 1) << "lives left";
  EXPECT_EQ(events[1].kind, ReplayEventKind::Reset);
  EXPECT_NEAR(events[1].time, events[0].time, 0.021) << "put back at once";
  EXPECT_EQ(events[2].kind, ReplayEventKind::Coin);
  EXPECT_EQ(events[2].value, manager->CoinsCOunt);
  // The crash zone is 6 m ahead at 20 m/s; the coin 20 m past the spawn.
  EXPECT_NEAR(events[0].time, 0.2, 0.1);
  EXPECT_NEAR(events[2].time - events[1].time, 0.9, 0.15);
  // The replay does not glide the car back from the crash zone: it is at one end or the other.
  const float jump = events[1].time;
  const float x = Recorder().run().PoseAt(0, jump - 0.01f).position.x;
  EXPECT_TRUE(x > 130 || x < 1) << x;
}

TEST_F(RecordingTest, TheTimeAgainstTheBest) {
  struct Case {
    float time, best;
    const char* shown;
  };
  const Case cases[] = {
      {41.28f, -1, "TIME 00:41.28 - NEW BEST"},
      {39.5f, 41.28f, "TIME 00:39.50 - NEW BEST (-1.78)"},
      {43.3f, 41.28f, "TIME 00:43.30 - BEST 00:41.28 (+2.02)"},
      {83.456f, 83.456f, "TIME 01:23.46 - BEST 01:23.46 (+0.00)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplayRecorder::TimeAgainstBest(c.time, c.best), c.shown);
}

TEST_F(RecordingTest, TheSettingsSwitchTakesTheGhostOffTheCourse) {
  // A best run on file.
  StartRun();
  Go();
  DriveToFinish(0);
  ToLevelEnd();

  platform::GameObject* panel = world->CreateObject("Settings");
  panel->SetActive(false);
  auto* setting = panel->AddComponent<GhostSetting>();
  panel->SetActive(true);
  EXPECT_TRUE(setting->GhostsOn()) << "on until the player switches them off";
  setting->AdjustGhosts();
  EXPECT_EQ(PreferenceKeys::Ghosts.Get(services->preferences), 0);

  StartRun();
  EXPECT_TRUE(Recorder().hasBest()) << "the best is still kept and timed against";
  EXPECT_FALSE(ghost->racing);
  Go();
  Frames(30);
  EXPECT_FALSE(ghost->ghostCar->activeSelf());
}

}  // namespace
}  // namespace stunt::test
