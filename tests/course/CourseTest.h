// CourseTest: a world on the course fixture (tests/fixtures/course). Its level scene
// "CarrerLevel" holds the level controller with every result panel and 60 levels (level 1 keeps
// a course of trigger volumes, one per tag), the level scene manager, the revive offer, a chase
// camera rig and three cars that each carry a Player. The save record is live with car 0
// unlocked and cars 1 and 2 locked; sounds and the level's ad requests are recorded; every test
// starts and ends on a fresh process.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "career/CareerTest.h"
#include "career/LevelManager.h"
#include "career/VEX_GameController.h"
#include "course/Player.h"
#include "endless/ReviveController.h"
#include "game/GameManager.h"
#include "platform/core/ProcessStatics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/ui/Text.h"
#include "support/InstantAds.h"
#include "support/WorldTest.h"

namespace stunt::test {

class CourseTest : public CareerTest {
 protected:
  CourseTest() : CareerTest(FixtureDir("course")) {
    *SaveData::Instance->Players = {{"Car0", false}, {"Car1", true}, {"Car2", true}};
    services->device.SetSystemMemoryMB(4096);
  }

  /// Loads the level scene on `level` of `mode` with car `car`. After the two frames the
  /// controller has set the level up and the car has had its first frame.
  void StartLevel(int mode, int level, int car = 0) {
    save().ModeNo = mode;
    gm().CurrentLevel = level;
    gm().CurrentPlayer = car;
    world->LoadScene("CarrerLevel");
    Frames(2);
    controller = world->FindWithTag("GameController")->GetComponent<VEX_GameController>();
    manager = LevelManager::instance.Get();
    player = Player::instance.Get();
  }

  /// The scene-surviving ad object over the simulated network: loads are instant, so a
  /// rewarded video is ready from the next frame on. Build it before the level is loaded.
  void MakeAds() {
    const InstantAds ads = MakeInstantAds(*world, false);
    max = ads.max;
    caller = ads.caller;
    Frames(2);
  }
  platform::SimulatedAdNetwork& Sim() const {
    return world->System<platform::AdSdks>().simulated();
  }
  /// The network reports the video on screen as watched to the end, and closes it.
  void WatchVideo() {
    Frames(1);
    ASSERT_TRUE(Sim().showing());
    ASSERT_TRUE(Sim().Complete());
    Frames(2);
  }

  /// The car leaves whatever it touches, then is put inside the trigger at `path`. Returns the
  /// game time of the frame whose physics step reported the entry (scheduled steps count from
  /// it); removals of that frame have happened on return.
  double DriveInto(const std::string& path) {
    platform::GameObject* trigger = Object(path);
    EXPECT_NE(trigger, nullptr) << path;
    if (!trigger) return world->time().gameTime();
    const platform::Vector3 at = trigger->transform().position();
    platform::PhysicsSystem& physics = world->System<platform::PhysicsSystem>();
    // Enough frames for one physics step at the current time scale.
    const float scale = std::max(world->time().timeScale(), 0.1f);
    const int stepFrames = 2 + static_cast<int>(world->time().fixedStep() / (kFrame * scale));
    Car().transform().SetPosition({at.x, at.y, -50});
    Frames(stepFrames);
    EXPECT_EQ(physics.touchingPairs(), 0);
    Car().transform().SetPosition(at);
    // A pickup is gone by the end of the frame of its entry, and takes its pair with it.
    const platform::Ref<platform::GameObject> target = trigger;
    for (int i = 0; i < stepFrames; ++i) {
      Frames(1);
      if (physics.touchingPairs() > 0 || !target) return world->time().gameTime();
    }
    ADD_FAILURE() << "the car never entered " << path;
    return world->time().gameTime();
  }
  platform::GameObject& Car() const { return player->gameObject(); }

  std::string TextOf(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Text* text = o ? o->GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  /// Steps frames until `seconds` of game time have passed since `since` (at most 10 min of
  /// frames, so a halted game fails the test instead of hanging it).
  void StepUntil(double since, double seconds) {
    for (int i = 0; i < 36000 && world->time().gameTime() < since + seconds; ++i) Frames(1);
    ASSERT_GE(world->time().gameTime(), since + seconds) << "game time does not advance";
  }

  VEX_GameController* controller = nullptr;
  LevelManager* manager = nullptr;
  Player* player = nullptr;
  MaxAdsManager* max = nullptr;
  MaxCallerManager* caller = nullptr;
};

}  // namespace stunt::test
