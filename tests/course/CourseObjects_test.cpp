// Course objects: the checkpoint gate, the target, the gravity drop, the carrying deck, the
// slow-motion view, the magnet pickup and the coins it pulls, and the coin sweeper.
#include <gtest/gtest.h>

#include <cmath>

#include "CourseTest.h"
#include "course/CameraAngleChanger.h"
#include "course/CheckPoint.h"
#include "course/CoinActions_CS.h"
#include "course/CoinsScript.h"
#include "course/GravityActivator.h"
#include "course/Magnet.h"
#include "course/MagnetActions_CS.h"
#include "course/MagnetChangeDir_CS.h"
#include "course/MovingPlatform.h"
#include "course/Target.h"
#include "game/ModeNo.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/fx/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stunt::test {
namespace {

using platform::GameObject;
using platform::Vector3;

// Fixture for the trigger objects placed on a course. It builds the ad object, loads career level
// 1, then gives the car the Player tag and a second collider. The tests hand entries over by
// calling OnTriggerEnter themselves with CarCollider or Other, so a trigger's answer can be read
// before a frame has run. Frames, Seconds and StepUntil then let its scheduled steps happen.
class CourseObjectsTest : public CourseTest {
 protected:
  void SetUp() override {
    MakeAds();
    StartLevel(kCareer, 1);
    // Car() dereferences player, so a level that failed to load has to stop the set-up here.
    ASSERT_NE(player, nullptr);
    Car().SetTag("Player");  // as the game's car templates are
    // The game's cars carry two colliders; a second one on this car, for both to enter.
    auto* cabin = Car().AddComponent<platform::BoxCollider>();
    cabin->SetSize({1.4f, 0.5f, 2});
    cabin->SetCenter({0, 1.2f, 0});
  }
  // Index 1 relies on the cabin box added in SetUp. With an index the car has no collider for,
  // at() throws instead of reading past the list.
  platform::Collider& CarCollider(int index = 0) const {
    return *Car().GetComponents<platform::Collider>().at(static_cast<size_t>(index));
  }
  /// A collider on its own object, with a tag and a layer.
  platform::Collider& Other(const std::string& tag, int layer = 0) {
    // The object's name is "Other" plus the tag, and tests depend on that: the log check expects
    // "OtherUntagged", and the coin the sweeper takes is looked up as "/OtherCoin".
    GameObject* go = world->CreateObject("Other" + tag);
    go->SetTag(tag);
    go->SetLayer(layer);
    return *go->AddComponent<platform::BoxCollider>();
  }
  GameObject* Make(const std::string& name, const Vector3& at = Vector3(0, -200, 0)) {
    GameObject* go = world->CreateObject(name);
    go->transform().SetPosition(at);
    return go;
  }
};

TEST_F(CourseObjectsTest, ACheckpointLightsPlaysAndSwitchesItselfOffForGood) {
  GameObject* gate = Make("Gate");
  // The sound source sits on the gate while the component sits on the child trigger. The trigger
  // switches itself off on entry, so the clip has to sound from an object that stays active.
  gate->AddComponent<platform::AudioSource>();
  GameObject* lamp = world->CreateObject("Lamp", &gate->transform());
  GameObject* trigger = world->CreateObject("Trigger", &gate->transform());
  auto* check = trigger->AddComponent<CheckPoint>();
  check->checkpointIndicator = lamp;
  check->catchFx = platform::AudioClipRef("tone:1400:0.1");
  Frames(1);
  EXPECT_FALSE(lamp->activeSelf()) << "dark until the car passes";

  check->OnTriggerEnter(Other("Untagged"));
  EXPECT_TRUE(log.Contains("Trigger enter OtherUntagged"));
  EXPECT_TRUE(trigger->activeSelf()) << "only the car takes the checkpoint";

  check->OnTriggerEnter(CarCollider());
  EXPECT_TRUE(log.Contains("Trigger enter Car0"));
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(trigger->activeSelf()) << "used once";
  EXPECT_EQ(recorder->Plays("tone:1400:0.1", "Gate"), 1);
  Frames(1);
  EXPECT_EQ(recorder->Sounding("tone:1400:0.1", "Gate"), 1) << "the gate's sound plays on";
  // Read one frame after the entry, so a lamp lit for 1.5 s goes dark about 1.48 s after this
  // moment. The checks at 1.4 s and 1.55 s lie on either side of that.
  const double passed = world->time().gameTime();
  StepUntil(passed, 1.4);
  EXPECT_TRUE(lamp->activeSelf());
  StepUntil(passed, 1.55);
  EXPECT_FALSE(lamp->activeSelf()) << "lit for 1.5 s";
}

TEST_F(CourseObjectsTest, ADeckCarriesTheFirstCarOnceAndLetsItGoWhenItLeaves) {
  GameObject* deck = Make("Deck");
  auto* carrier = deck->AddComponent<MovingPlatform>();
  // The tag alone is not enough: this object is tagged like the car but is on layer 0.
  carrier->OnTriggerEnter(Other("Player", 0));
  EXPECT_FALSE(carrier->objectCatched) << "not a car: not on layer 8";

  carrier->OnTriggerEnter(CarCollider(0));
  EXPECT_EQ(Car().transform().parent(), &deck->transform());
  EXPECT_EQ(carrier->objectCatched.Get(), &Car());
  const Vector3 at = Car().transform().position();
  // No frame runs between moving the deck and reading the car, so the 3 m shift comes from the
  // parenting and not from physics.
  deck->transform().SetPosition(deck->transform().position() + Vector3(3, 0, 0));
  EXPECT_NEAR(Car().transform().position().x, at.x + 3, 1e-4f) << "rides along";

  // The car entered with collider 0 and leaves with collider 1: the first of its colliders to exit
  // is enough to let it go.
  carrier->OnTriggerExit(CarCollider(1));
  EXPECT_TRUE(log.Contains("Trigger Exit with Car0 8"));
  EXPECT_EQ(Car().transform().parent(), nullptr);
  EXPECT_NEAR(Car().transform().position().x, at.x + 3, 1e-4f) << "let go where it is";

  // Once carried, the deck takes no car again: neither this one nor another.
  carrier->OnTriggerEnter(CarCollider(0));
  // This object has both the tag and the layer of a car, so what keeps it off is that the deck has
  // already carried one.
  carrier->OnTriggerEnter(Other("Player", MovingPlatform::kCarLayer));
  EXPECT_EQ(Car().transform().parent(), nullptr);
  // Counting the deck's children also covers the second object, which the check on the car's
  // parent would miss.
  EXPECT_EQ(world->FindByPath("/Deck")->transform().childCount(), 0);
}

TEST_F(CourseObjectsTest, ATargetTouchedByBothCollidersReportsTwoTasksEach2_9SecondsLater) {
  gm().Objectives = 5;  // more than the two reports: the level goes on
  GameObject* board = Make("Board");
  auto* target = board->AddComponent<Target>();
  GameObject* sparkles = world->CreateObject("Sparkles", &board->transform());
  sparkles->SetActive(false);
  target->Sparkls = sparkles;
  target->OnTriggerEnter(Other("Untagged"));
  EXPECT_FALSE(target->IsScheduled("Sparkle")) << "only the car";

  target->OnTriggerEnter(CarCollider(0));
  // No frame has run since the entry, so this is exactly the game time the scheduled steps count
  // from.
  const double first = world->time().gameTime();
  platform::CarController& car = *Car().GetComponent<platform::CarController>();
  // Control is taken away within the entry call itself: the player's input is off, and the car is
  // held with full handbrake and full steering while drag slows it.
  EXPECT_FALSE(car.playerControl());
  EXPECT_TRUE(car.externallyControlled());
  EXPECT_EQ(car.handbrakeInput(), 1);
  EXPECT_EQ(car.steerInput(), 1);
  EXPECT_FLOAT_EQ(Car().GetComponent<platform::RigidBody>()->drag(), 1.5f);
  EXPECT_FALSE(manager->resetbtn->activeSelf());
  EXPECT_FALSE(manager->CarPlayer_Cam->activeSelf());
  // The second entry comes half a second later and starts its own countdown, so the reports are
  // due at about 2.9 s and 3.4 s after the first entry.
  StepUntil(first, 0.5);
  target->OnTriggerEnter(CarCollider(1));
  StepUntil(first, 1.45);
  EXPECT_TRUE(sparkles->activeSelf());
  EXPECT_TRUE(Car().transform().GetChild(0)->gameObject().activeSelf()) << "the celebration";
  StepUntil(first, 2.85);
  EXPECT_EQ(gm().Objectives, 5);
  StepUntil(first, 2.95);
  EXPECT_EQ(gm().Objectives, 4);
  // StepUntil can overshoot by up to one frame of 1/60 s. The second entry therefore falls between
  // 0.5 s and 0.517 s, and its report arrives before 3.45 s.
  StepUntil(first, 3.45);
  EXPECT_EQ(gm().Objectives, 3) << "the second collider's own report";
}

TEST_F(CourseObjectsTest, AGravityTriggerDropsItsObjectsOnlyForTheCar) {
  GameObject* rock = Make("Rock", {0, -100, 0});
  rock->AddComponent<platform::SphereCollider>();
  auto* body = rock->AddComponent<platform::RigidBody>();
  // Kinematic and without gravity, the rock hangs still until the trigger changes both settings.
  // Either one left as it is would keep it from falling.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* drop = Make("Drop")->AddComponent<GravityActivator>();
  drop->objectsToActivateGravityUpon = {body};
  drop->OnTriggerEnter(Other("Untagged"));
  Frames(10);
  EXPECT_NEAR(rock->transform().position().y, -100, 1e-3f) << "held";
  drop->OnTriggerEnter(CarCollider());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  // Thirty frames are half a second. Under 9.81 m/s² that is a fall of about 1.2 m, a little more
  // than the 1 m the next check asks for.
  Frames(30);
  EXPECT_LT(rock->transform().position().y, -101) << "falls";
}

TEST_F(CourseObjectsTest, TheSlowMotionViewSwingsThePivotForTwoSecondsOfGameTime) {
  platform::ChaseCamera* camera = world->FindFirst<platform::ChaseCamera>();
  ASSERT_NE(camera, nullptr);
  GameObject* zone = Make("Zone");
  GameObject* view = world->CreateObject("View", &zone->transform());
  view->transform().SetLocalPosition({5, 1.2f, 9});
  auto* slow = zone->AddComponent<CameraAngleChanger>();
  slow->cameraPositionToReach = view;
  // The test leaves playerCamera unset; the component finds the scene's chase camera by itself
  // during this first frame.
  Frames(1);
  EXPECT_EQ(slow->playerCamera.Get(), camera);
  slow->OnTriggerEnter(CarCollider());
  const double entered = world->time().gameTime();
  const double real = world->time().realTime();
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.5f);
  // The pivot takes the view's local position as its own local position. The zone's place in the
  // world, 200 m down, does not enter into it.
  EXPECT_NEAR(glm::distance(camera->pivot->transform().localPosition(), Vector3(5, 1.2f, 9)), 0,
              1e-4f);
  StepUntil(entered, 2.05);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1);
  EXPECT_NEAR(glm::length(camera->pivot->transform().localPosition()), 0, 1e-4f);
  // The two seconds are counted in game time, which takes 4 s at half speed. Counted in real time,
  // the view would end after 1 s of game time, and only about 3 s of real time would have passed
  // by now.
  EXPECT_GT(world->time().realTime() - real, 3.9) << "4 s of real time at half speed";
}

TEST_F(CourseObjectsTest, TheMagnetPickupSwitchesTheMagnetOnAndGoesTwoSecondsLater) {
  GameObject* pickup = Make("MagnetPickup");
  auto* mesh = pickup->AddComponent<platform::MeshRenderer>();
  auto* magnet = pickup->AddComponent<Magnet>();
  save().Magnet = false;
  magnet->OnTriggerEnter(Other("Untagged"));
  EXPECT_FALSE(save().Magnet);
  magnet->OnTriggerEnter(CarCollider());
  const double taken = world->time().gameTime();
  EXPECT_TRUE(save().Magnet);
  // Read before any frame runs, so the record must have been written inside the entry call.
  const auto saved = services->dataFolder.Read(VEX_SaveLoad::kFileName);
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\"Magnet\": true"), std::string::npos) << "saved at once";
  EXPECT_TRUE(manager->Magnet->gameObject().activeSelf());
  EXPECT_FALSE(manager->Gift->gameObject().activeSelf());
  EXPECT_FALSE(mesh->enabled()) << "the pickup disappears";
  // The sound is counted on the level manager's object, which is not removed with the pickup two
  // seconds later.
  EXPECT_EQ(recorder->Plays("tone:1100:0.1", "LevelManager"), 1);
  StepUntil(taken, 2.05);
  EXPECT_EQ(Object("/MagnetPickup"), nullptr);
  EXPECT_FALSE(manager->Magnet->gameObject().activeSelf());
}

TEST_F(CourseObjectsTest, TheMagnetPullsCoinsCloserThanTwentyMetresOnly) {
  struct Case {
    float distance;
    bool magnet;
    bool pulled;
  };
  for (const Case& c :
       {Case{19.9f, true, true}, Case{20.0f, true, false}, Case{5.0f, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " m, magnet " << c.magnet);
    save().Magnet = c.magnet;
    const Vector3 car = Car().transform().position();
    GameObject* coin = Make("FlyingCoin", car + Vector3(0, 0, c.distance));
    coin->AddComponent<CoinsScript>();
    Frames(3);  // at least one physics step
    // Measured to where the car is now, since the car may have moved during the frames. A pulled
    // coin must have covered more than a fifth of the gap, so one from 19.9 m has to be within
    // 15.92 m.
    const float now = glm::distance(coin->transform().position(), Car().transform().position());
    if (c.pulled) {
      EXPECT_LT(now, c.distance * 0.8f);
    } else {
      EXPECT_NEAR(now, c.distance, 0.05f);
    }
    world->Destroy(coin);
    Frames(1);
  }
}

TEST_F(CourseObjectsTest, AFlyingCoinCollectsItselfOnlyInTheEndlessMode) {
  for (const int mode : {kCareer, kDeathRace}) {
    SCOPED_TRACE(mode);
    save().ModeNo = mode;
    manager->CoinsCOunt = 0;
    GameObject* coin = Make("FlyingCoin");
    auto* script = coin->AddComponent<CoinsScript>();
    script->OnTriggerEnter(CarCollider());
    Frames(1);
    EXPECT_EQ(manager->CoinsCOunt, mode == kDeathRace ? 10 : 0);
    EXPECT_EQ(Object("/FlyingCoin") == nullptr, mode == kDeathRace);
    // The career round leaves its coin in the world. It has to go before the endless round, whose
    // check that no object is at that path would otherwise find the old coin.
    if (GameObject* left = Object("/FlyingCoin")) world->Destroy(left);
    Frames(1);
  }
}

TEST_F(CourseObjectsTest, AMagnetObjectPullsLooseCoinsWithTheSameForceAtAnyDistance) {
  for (const int direction : {1, -1}) {
    for (const float distance : {2.0f, 8.0f}) {
      SCOPED_TRACE(testing::Message() << "direction " << direction << " at " << distance);
      GameObject* coin = Make("LooseCoin", {0, -300, 0});
      auto* body = coin->AddComponent<platform::RigidBody>();
      body->SetUseGravity(false);
      auto* pull = coin->AddComponent<CoinActions_CS>();
      pull->magnetDirection = direction;
      platform::Collider& magnet = Other("Magnet");
      magnet.transform().SetPosition({distance, -300, 0});
      pull->OnTriggerEnter(magnet);
      EXPECT_TRUE(pull->magnetInZone);
      // Counts the whole 0.02 s physics steps in the game time so far. The 1e-6 stops a time that
      // lands a hair below a multiple from being rounded down a step.
      auto steps = [&] { return std::floor((world->time().gameTime() + 1e-6) / 0.02); };
      const double before = steps();
      Frames(3);
      // 50 N on 1 kg: 1 m/s more each 0.02 s step.
      EXPECT_NEAR(body->velocity().x, direction * (steps() - before), 0.05f);
      pull->OnTriggerExit(magnet);
      EXPECT_FALSE(pull->magnetInZone);
      world->Destroy(coin);
      world->Destroy(&magnet.gameObject());
      Frames(1);
    }
  }
}

TEST_F(CourseObjectsTest, AGlidingMagnetSnapsToItsGoalTurnsAtAPostAndTakesCoins) {
  GameObject* magnetObject = Make("Sweeper", {0, -300, 0});
  magnetObject->SetTag("Magnet");
  auto* collider = magnetObject->AddComponent<platform::BoxCollider>();
  auto* glide = magnetObject->AddComponent<MagnetActions_CS>();
  glide->newPosition = {10, -300, 0};
  Frames(1);
  // A frame covers 1.5 times the frame time of the remaining way: 10 x 1.5 / 60 = 0.25 m for the
  // first one.
  EXPECT_NEAR(magnetObject->transform().position().x, 10 * 1.5f / 60, 1e-3f) << "eases in";
  Seconds(5);
  // The comparison is exact on purpose. Taking 2.5% of the rest each frame would still leave about
  // 5 mm after 300 frames, so 10 is reached only by the final snap.
  EXPECT_EQ(magnetObject->transform().position().x, 10) << "snapped";
  auto* post = Make("Post")->AddComponent<MagnetChangeDir_CS>();
  // Despite its name, magnetDirection holds a position: the post copies it into the magnet's
  // newPosition as the next goal.
  post->magnetDirection = {-10, -300, 0};
  post->OnTriggerEnter(Other("Untagged"));
  EXPECT_EQ(glide->newPosition.x, 10);
  post->OnTriggerEnter(*collider);
  EXPECT_EQ(glide->newPosition.x, -10);
  glide->OnTriggerEnter(Other("Coin"));
  Frames(1);
  EXPECT_EQ(Object("/OtherCoin"), nullptr) << "the coin it touched is gone";
}

}  // namespace
}  // namespace stunt::test
