// Course looks and decorations: the fog fade between areas, the sky and shadows per time of
// day, the blinking emission, the random prop variant, the rolling ball, the tween replay, the
// animator speed, the self-removing effect, the image stripping and the two spinners.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CourseTest.h"
#include "course/AnimationPlay.h"
#include "course/AnimatorSpeedController.h"
#include "course/BallRotator.h"
#include "course/Destroy.h"
#include "course/DestroyChild.h"
#include "course/EmissionOnOff.h"
#include "course/EnvironmentManager.h"
#include "course/FogChanger.h"
#include "course/LoadingSpinningIcon.h"
#include "course/RandomObjectsActivator.h"
#include "course/SpinLoad.h"
#include "platform/core/Assets.h"
#include "platform/fx/Animator.h"
#include "platform/fx/TweenAnimation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"

namespace stunt::test {
namespace {

using platform::Color;
using platform::Vector3;

// Registers a new material under the name, with the asset registry as its owner, and returns a
// reference made from that name. Tests that loop call it again with the same names, so a name may
// be registered more than once.
platform::MaterialRef MakeMaterial(const std::string& name) {
  platform::Assets<platform::Material>::Add(name, std::make_unique<platform::Material>(name));
  return platform::MaterialRef(name);
}

// Compares each channel, alpha included, because a fade may stop a rounding error away from its
// target. Where two values must be the same copy, the tests use == instead.
bool Near(const Color& a, const Color& b, float tolerance = 1e-4f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance && std::fabs(a.a - b.a) < tolerance;
}

// Fixture for the decorations, which need no car: no test here calls StartLevel, so player,
// manager and controller stay null and Car() must not be used. Each test builds the few objects it
// needs, often on an inactive object or with the component disabled so that its fields are filled
// before it starts, and then steps frames and reads render settings, transforms or the log.
class EnvironmentTest : public CourseTest {
 protected:
  platform::RenderSettings& settings() { return world->System<platform::RenderSettings>(); }

  /// A fog trigger leading into `next`, with distinct colours for the five areas.
  FogChanger* MakeFogTrigger(int next) {
    platform::GameObject* go = world->CreateObject("FogTrigger");
    auto* fog = go->AddComponent<FogChanger>();
    // The area number is the index into this list, so entry 2 is the colour a fade into area 2
    // ends on.
    fog->Citylights.resize(5);
    fog->Citylights[0].fogColor = {0.8f, 0.8f, 0.9f, 1};
    fog->Citylights[1].fogColor = {0.9f, 0.7f, 0.4f, 1};
    fog->Citylights[2].fogColor = {0.5f, 0.8f, 1.0f, 1};
    fog->Citylights[3].fogColor = {0.2f, 0.5f, 0.2f, 1};
    fog->Citylights[4].fogColor = {0.3f, 0.3f, 0.35f, 1};
    // The cast lets a test ask for areas outside 0 to 4, such as -1 or 99.
    fog->NextCity = static_cast<CitySelect>(next);
    fog->Camera = camera;
    return fog;
  }
  platform::Collider& Tagged(const std::string& tag) {
    platform::GameObject* go = world->CreateObject(tag + "Body");
    auto* box = go->AddComponent<platform::BoxCollider>();
    go->SetTag(tag);
    return *box;
  }
  /// Frames until the fog stops changing (at most 20 s).
  int FramesUntilSettled() {
    // Settled means two frames in a row with exactly the same colour. The result is 1 when no fade
    // was running at all, so a caller must also check which colour was reached; -1 means the fog
    // was still changing after 1200 frames.
    Color last = settings().fogColor();
    for (int i = 1; i <= 1200; ++i) {
      Frames(1);
      if (settings().fogColor() == last) return i;
      last = settings().fogColor();
    }
    return -1;
  }

  EnvironmentManager* MakeEnvironment(int environment, int skies = 3) {
    // Set before the component exists, so the manager finds the choice whenever it first runs.
    // Environments are numbered from 1 while the list starts at 0: environment 3 uses the third
    // sky, test_sky_night.
    gm().CurrentEnvironment = environment;
    platform::GameObject* go = world->CreateObject("Environment");
    auto* env = go->AddComponent<EnvironmentManager>();
    const char* names[] = {"test_sky_day", "test_sky_dusk", "test_sky_night", "test_sky_dawn"};
    // At most four skies can be asked for, because names holds four entries.
    for (int i = 0; i < skies; ++i) env->Environments.push_back(MakeMaterial(names[i]));
    // Each call makes a new light and points sun at it, so a test that loops checks the light of
    // its latest environment.
    sun = world->CreateObject("Sun")->AddComponent<platform::Light>();
    env->Directional_Light = sun;
    return env;
  }

  // This initialiser uses world, which works because the base classes are constructed before the
  // members of this class.
  platform::Camera* camera = world->CreateObject("Cam")->AddComponent<platform::Camera>();
  platform::Light* sun = nullptr;
};

TEST_F(EnvironmentTest, FogFadesToTheNextAreaAndStopsThere) {
  // Starting from black makes the first step easy to work out: blue goes from 0 towards 1.0 and
  // gets 5/60 of the way, about 0.083, in one frame.
  settings().SetFogColor({0, 0, 0, 1});
  FogChanger* fog = MakeFogTrigger(2);
  fog->OnTriggerEnter(Tagged("Player"));
  Frames(1);
  const Color first = settings().fogColor();
  // One frame covers 5 x 1/60 of the way.
  EXPECT_NEAR(first.b, 1.0f * 5 * kFrame, 1e-4f);
  // The camera background must be the very same value as the fog, not just close to it, or the
  // horizon would show a seam.
  EXPECT_TRUE(camera->backgroundColor == first);
  const int frames = FramesUntilSettled();
  ASSERT_GT(frames, 0) << "the fog never settles";
  EXPECT_TRUE(Near(settings().fogColor(), fog->Citylights[2].fogColor));
  EXPECT_TRUE(camera->backgroundColor == settings().fogColor());
}

TEST_F(EnvironmentTest, OnlyThePlayerTriggersTheFade) {
  settings().SetFogColor({0, 0, 0, 1});
  MakeFogTrigger(1)->OnTriggerEnter(Tagged("Coin"));
  Frames(10);
  EXPECT_TRUE(settings().fogColor() == (Color{0, 0, 0, 1}));
}

TEST_F(EnvironmentTest, AreasOutsideTheFiveDoNothing) {
  // The valid areas are 0 to 4, so 5 is the first one past the end. Such a trigger leaves the fog
  // alone and logs no error.
  for (int next : {-1, 5, 99}) {
    settings().SetFogColor({0, 0, 0, 1});
    MakeFogTrigger(next)->OnTriggerEnter(Tagged("Player"));
    Frames(10);
    EXPECT_TRUE(settings().fogColor() == (Color{0, 0, 0, 1})) << next;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(EnvironmentTest, MissingAreaColourIsLoggedNotRead) {
  FogChanger* fog = MakeFogTrigger(4);
  // Area 4 is a valid choice, but the list now ends at index 1. The missing entry has to be
  // noticed before it is read, and this case is reported where an unknown area is passed over
  // without an error.
  fog->Citylights.resize(2);
  fog->OnTriggerEnter(Tagged("Player"));
  Frames(2);
  EXPECT_TRUE(log.Contains("has no fog colour for area 4"));
}

TEST_F(EnvironmentTest, TwoFadesRunSideBySideEachToItsOwnTarget) {
  FogChanger* forest = MakeFogTrigger(3);
  FogChanger* bridge = MakeFogTrigger(4);
  // Just off the bridge colour: the bridge fade is short, the forest fade long.
  const Color b = bridge->Citylights[4].fogColor;
  // Both fades write the same fog colour and the same camera background, so neither may take the
  // other's progress for its own end.
  settings().SetFogColor({b.r + 0.002f, b.g, b.b, 1});
  forest->OnTriggerEnter(Tagged("Player"));
  bridge->OnTriggerEnter(Tagged("Player"));
  // The short fade ends first; the long one is not cut short by it, nor it by the long one.
  ASSERT_GT(FramesUntilSettled(), 0);
  // The forest fade has the longer way to go and is the last one writing, so its colour is the one
  // that remains.
  EXPECT_TRUE(Near(settings().fogColor(), forest->Citylights[3].fogColor));
  EXPECT_TRUE(camera->backgroundColor == settings().fogColor());
}

// One row of the table: the environment number counted from 1, the name of the sky expected for
// it, and whether the sun should still cast shadows. Shadows go off for number 3 alone.
struct EnvironmentCase {
  int environment;
  const char* sky;
  bool shadows;
};

TEST_F(EnvironmentTest, SkyAndShadowsFollowTheChosenEnvironment) {
  const EnvironmentCase cases[] = {{1, "test_sky_day", true},
                                   {2, "test_sky_dusk", true},
                                   {3, "test_sky_night", false},
                                   {4, "test_sky_dawn", true}};
  for (const EnvironmentCase& c : cases) {
    // Clears the sky left by the round before, so that a manager that sets nothing cannot pass on
    // an old value.
    settings().SetSkybox(platform::MaterialRef());
    EnvironmentManager* env = MakeEnvironment(c.environment, 4);
    Frames(1);
    EXPECT_EQ(settings().skyboxName(), c.sky) << c.environment;
    EXPECT_EQ(sun->castsShadows(), c.shadows) << c.environment;
    // Removes this round's manager so that the next round's is the one setting the sky.
    world->Destroy(&env->gameObject());
  }
}

TEST_F(EnvironmentTest, EnvironmentWithoutASkyIsLoggedAndTheSceneKeepsItsOwn) {
  // With three skies the valid numbers are 1 to 3. These give the indices -1, 3 and -3, so both
  // ends of the list are covered.
  for (int bad : {0, 4, -2}) {
    settings().SetSkybox(MakeMaterial("scene_sky"));
    MakeEnvironment(bad, 3);
    Frames(1);
    EXPECT_EQ(settings().skyboxName(), "scene_sky") << bad;
    EXPECT_TRUE(sun->castsShadows()) << bad;
    // The log keeps the messages of earlier rounds; the number in the text ties the check to this
    // one.
    EXPECT_TRUE(log.Contains("no sky for environment " + std::to_string(bad))) << bad;
  }
}

TEST_F(EnvironmentTest, NightWithoutALightIsLogged) {
  // The light can still be taken away here because the manager does its work in the first frame.
  // The sky must be set even so.
  MakeEnvironment(3)->Directional_Light = nullptr;
  Frames(1);
  EXPECT_EQ(settings().skyboxName(), "test_sky_night");
  EXPECT_TRUE(log.Contains("no directional light"));
}

TEST_F(EnvironmentTest, EmissionBlinksEveryDelayAndStopsWhenDisabled) {
  platform::MaterialRef sign = MakeMaterial("test_sign");
  auto* blink = world->CreateObject("Sign")->AddComponent<EmissionOnOff>();
  // Disabled while its fields are filled, so the blinking loop starts with the material and the
  // delay already in place.
  blink->SetEnabled(false);
  blink->EmissionMaterial = sign;
  blink->Delay = 0.5f;
  blink->SetEnabled(true);
  // With a delay of 0.5 s the keyword changes at 0.5, 1.0 and 1.5 s. The checks fall at 0.4, 0.6,
  // 1.1 and 1.6 s, about 0.1 s away from a change, so a frame more or less does not matter.
  Seconds(0.4);
  EXPECT_FALSE(sign->IsKeywordEnabled("_EMISSION"));
  Seconds(0.2);
  EXPECT_TRUE(sign->IsKeywordEnabled("_EMISSION"));
  Seconds(0.5);
  EXPECT_FALSE(sign->IsKeywordEnabled("_EMISSION"));
  Seconds(0.5);
  EXPECT_TRUE(sign->IsKeywordEnabled("_EMISSION"));
  blink->SetEnabled(false);
  Seconds(3);
  EXPECT_TRUE(sign->IsKeywordEnabled("_EMISSION")) << "the keyword stays as it was";
  // Enabled again, the loop starts over from its first wait.
  blink->SetEnabled(true);
  Seconds(0.6);
  // The keyword was already on when the loop restarted. Finding it on after the first wait shows
  // that this step switches it on; a step that flipped it would have left it off here.
  EXPECT_TRUE(sign->IsKeywordEnabled("_EMISSION"));
  Seconds(0.5);
  EXPECT_FALSE(sign->IsKeywordEnabled("_EMISSION"));
}

TEST_F(EnvironmentTest, EmissionWithoutMaterialIsLogged) {
  world->CreateObject("Sign")->AddComponent<EmissionOnOff>();
  Frames(5);
  EXPECT_TRUE(log.Contains("has no emission material"));
}

TEST_F(EnvironmentTest, RandomActivatorShowsExactlyOne) {
  platform::GameObject* holder = world->CreateObject("Props");
  // The draw happens when the object becomes active, so the holder stays inactive until its list
  // is filled.
  holder->SetActive(false);
  auto* random = holder->AddComponent<RandomObjectsActivator>();
  std::vector<platform::GameObject*> props;
  for (int i = 0; i < 3; ++i) {
    props.push_back(world->CreateObject("Prop" + std::to_string(i)));
    random->objects.emplace_back(props.back());
  }
  int shownCount[3] = {0, 0, 0};
  for (int round = 0; round < 60; ++round) {
    // Activating draws at once; no frame is needed before looking at the props. A later draw must
    // also hide the prop shown by the one before, or two would count as shown.
    holder->SetActive(true);
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      if (props[i]->activeSelf()) {
        ++shown;
        ++shownCount[i];
      }
    }
    EXPECT_EQ(shown, 1);
    holder->SetActive(false);
  }
  // With even odds the chance that a given prop is missed in all 60 rounds is (2/3)^60, about 3 in
  // 10^11, so a failure here is not bad luck.
  for (int count : shownCount) EXPECT_GT(count, 0) << "every variant gets drawn";
}

TEST_F(EnvironmentTest, RandomActivatorWithOneObjectAlwaysShowsIt) {
  platform::GameObject* prop = world->CreateObject("Only");
  prop->SetActive(false);
  platform::GameObject* holder = world->CreateObject("Props");
  holder->SetActive(false);
  holder->AddComponent<RandomObjectsActivator>()->objects.emplace_back(prop);
  for (int round = 0; round < 10; ++round) {
    holder->SetActive(true);
    EXPECT_TRUE(prop->activeSelf());
    // Hidden by hand so that the next activation has to show it again and cannot rely on the round
    // before.
    prop->SetActive(false);
    holder->SetActive(false);
  }
  // Added to an active object, the component runs at once with an empty list and must log that
  // instead of drawing from it.
  world->CreateObject("Empty")->AddComponent<RandomObjectsActivator>();
  EXPECT_TRUE(log.Contains("has no objects"));
}

TEST_F(EnvironmentTest, BallRollsWithTheCarriersForwardSpeed) {
  platform::GameObject* truck = world->CreateObject("Truck");
  auto* body = truck->AddComponent<platform::RigidBody>();
  body->SetUseGravity(false);
  // Facing +X: its own forward speed is the world x speed.
  truck->transform().SetRotation(platform::math::FromEuler({0, 90, 0}));
  platform::GameObject* ball = world->CreateObject("Ball");
  auto* roll = ball->AddComponent<BallRotator>();
  roll->rigidbody = body;
  Frames(1);
  body->SetVelocity({2, 0, 0});
  Frames(1);
  // The world velocity (2, 0, 0) seen from a body turned 90 degrees about Y is (0, 0, 2): all of
  // it forward, none of it sideways.
  EXPECT_NEAR(roll->localVelocity.z, 2, 1e-3f);
  EXPECT_NEAR(roll->localVelocity.x, 0, 1e-3f);
  const float before = roll->xRot;
  Frames(1);
  // The roll is 50 degrees for each metre travelled: at 2 m/s one frame adds 50 x 2 / 60, about
  // 1.67 degrees.
  EXPECT_NEAR(roll->xRot - before, 50 * 2 * kFrame, 1e-2f);
  EXPECT_LT(platform::math::Angle(ball->transform().localRotation(),
                                  platform::math::FromEuler({roll->xRot, 0, 0})),
            0.01f);
}

// A carrier at rest leaves the roll where it is, and a look turned by something else meanwhile
// is put back to it; moving again, it rolls on from there.
TEST_F(EnvironmentTest, BallAtRestKeepsItsRoll) {
  platform::GameObject* rock = world->CreateObject("Rock");
  auto* body = rock->AddComponent<platform::RigidBody>();
  body->SetUseGravity(false);
  platform::GameObject* look = world->CreateObject("Look", &rock->transform());
  auto* roll = look->AddComponent<BallRotator>();
  roll->rigidbody = body;
  Frames(1);
  body->SetVelocity({0, 0, 3});
  Frames(10);
  body->SetVelocity({0, 0, 0});
  // One frame at rest lets the component read the zero speed before its roll is noted.
  Frames(1);
  const float rolled = roll->xRot;
  const platform::Quaternion at = look->transform().localRotation();
  EXPECT_GT(rolled, 1.0f);
  Frames(5);
  // Compared exactly: a carrier at rest adds zero, so even a tiny drift would be a fault in the
  // roll.
  EXPECT_EQ(roll->xRot, rolled);
  EXPECT_EQ(look->transform().localRotation(), at);
  look->transform().SetLocalRotation(platform::math::FromEuler({0, 45, 0}));
  Frames(1);
  EXPECT_EQ(look->transform().localRotation(), at) << "put back to its roll";
  body->SetVelocity({0, 0, 3});
  Frames(2);
  EXPECT_GT(roll->xRot, rolled);
  EXPECT_LT(platform::math::Angle(look->transform().localRotation(),
                                  platform::math::FromEuler({roll->xRot, 0, 0})),
            0.01f);
}

TEST_F(EnvironmentTest, TweenReplaysEveryLoopDelay) {
  platform::GameObject* go = world->CreateObject("Sign");
  auto* tween = go->AddComponent<platform::TweenAnimation>();
  tween->kind = platform::TweenAnimationKind::Move;
  tween->useFrom = true;
  tween->from = {0, 0, 0};
  tween->to = {10, 0, 0};
  tween->duration = 1;
  tween->ease = platform::Ease::Linear;
  // The tween lasts 1 s and is replayed every 2 s, so it rests at its end for the second half of
  // each round.
  go->AddComponent<AnimationPlay>()->LoopDelay = 2;
  Seconds(1.5);
  EXPECT_NEAR(go->transform().localPosition().x, 10, 1e-3f);
  // 2.25 s after the start the replay is 0.25 s old, which puts the linear move at 2.5 of 10. The
  // tolerance of 0.3 allows for 0.03 s, nearly two frames.
  Seconds(0.75);  // restarted at 2 s, a quarter of the way back along
  EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 0.3f);
}

TEST_F(EnvironmentTest, AnimatorSpeedIsSetAtStart) {
  platform::GameObject* go = world->CreateObject("Flag");
  auto* animator = go->AddComponent<platform::Animator>();
  go->AddComponent<AnimatorSpeedController>()->speed = 2.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(animator->speed, 2.5f);
  world->CreateObject("Bare")->AddComponent<AnimatorSpeedController>();
  Frames(1);
  EXPECT_TRUE(log.Contains("has no animator"));
}

TEST_F(EnvironmentTest, DestroyRemovesItsObjectTwoSecondsAfterStart) {
  // The reference turns false once the object is destroyed, so it can be tested afterwards where a
  // plain pointer would dangle. The checks at 1.9 s and 2.1 s enclose the two seconds.
  const platform::Ref<platform::GameObject> puff = world->CreateObject("Puff");
  puff->AddComponent<Destroy>();
  Seconds(1.9);
  EXPECT_TRUE(puff);
  Seconds(0.2);
  EXPECT_FALSE(puff);
}

TEST_F(EnvironmentTest, DestroyChildStripsImagesAndKeepsObjects) {
  platform::GameObject* root = world->CreateObject("Coins");
  // Inactive until both images exist, because the component collects them on activation. The count
  // of 2, read before any frame, includes the root's own image.
  root->SetActive(false);
  root->AddComponent<platform::Image>();
  const platform::Ref<platform::GameObject> child = world->CreateObject("Coin", &root->transform());
  child->AddComponent<platform::Image>();
  auto* strip = root->AddComponent<DestroyChild>();
  root->SetActive(true);
  EXPECT_EQ(strip->CoinsArrays.size(), 2u);
  Frames(1);
  EXPECT_EQ(root->GetComponent<platform::Image>(), nullptr);
  // The child must outlive its image: what is removed is the component, not the object carrying
  // it.
  ASSERT_TRUE(child);
  EXPECT_EQ(child->GetComponent<platform::Image>(), nullptr);
}

TEST_F(EnvironmentTest, SpinLoadDrawsOnlyMinusOneOrZero) {
  auto* spin = world->CreateObject("Spinner")->AddComponent<SpinLoad>();
  Frames(3);
  EXPECT_LT(platform::math::Angle(spin->transform().localRotation(), platform::math::Identity()),
            1e-3f)
      << "inactive, it keeps still";
  spin->active = true;
  bool sawMinus = false, sawZero = false;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    for (float c : {spin->rand1.x, spin->rand1.y, spin->rand1.z, spin->rand2.x, spin->rand2.y,
                    spin->rand2.z}) {
      EXPECT_TRUE(c == -1 || c == 0) << c;
      // Seeing both values over the run rules out a spinner stuck on one of them, which the range
      // check alone would accept.
      sawMinus |= c == -1;
      sawZero |= c == 0;
    }
  }
  EXPECT_TRUE(sawMinus && sawZero);
}

TEST_F(EnvironmentTest, SpinningIconTurnsAtItsSpeed) {
  auto* icon = world->CreateObject("Icon")->AddComponent<LoadingSpinningIcon>();
  icon->spinSpeeds = {0, 0, 90};
  Seconds(1);
  EXPECT_NEAR(icon->transform().eulerAngles().z, 90, 0.5f);
}

// Each frame adds the speeds times the frame time to the Euler angles, whatever the object's
// own angles and its parent's, however the parent turns, and when the frame time or the speeds
// change on the way: a twin turned that way by hand keeps the same rotation.
TEST_F(EnvironmentTest, SpinningIconAddsToItsEulerAngles) {
  // One set-up for the icon and its twin. The defaults stand for a parent that keeps still, an
  // unchanged time scale, and speeds that are not swapped.
  struct Case {
    Vector3 speeds, start, parentStart;
    Vector3 parentTurn{0, 0, 0};   // degrees the parent turns before each frame
    float laterTimeScale = 1;      // from frame 150 on
    Vector3 laterSpeeds{0, 0, 0};  // from frame 200 on, when set
  };
  const Case cases[] = {
      {{0, 180, 0}, {0, 37, 0}, {0, 0, 0}},        // a coin
      {{0, 180, 0}, {20, 37, 50}, {10, 80, 0}},    // yaw of a tilted object under a turned parent
      {{0, 0, 60}, {0, 120, 0}, {0, 0, 0}},        // a windmill's rotor
      {{0, 45, -60}, {-30, 200, 15}, {5, 0, 40}},  // yaw and roll together
      {{0, 90, 30}, {90, 10, 0}, {0, 0, 0}},       // standing straight up (locked angles)
      {{25, 90, 0}, {10, 20, 30}, {0, 45, 0}},     // pitch too
      {{0, 120, 0}, {0, 10, 20}, {30, 0, 0}, {0.5f, 1, 0}},            // under a parent that turns
      {{0, 180, 0}, {90, 0, 0}, {0, 30, 0}, {0, 0, 0}, 0.5f},          // a coin in slow motion
      {{0, 0, 60}, {0, 120, 0}, {0, 0, 0}, {0, 0, 0}, 1, {0, 90, 0}},  // speeds swapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "speeds " << c.speeds.x << " " << c.speeds.y << " " << c.speeds.z << " from "
                 << c.start.x << " " << c.start.y << " " << c.start.z);
    auto* parent = world->CreateObject("Parent");
    parent->transform().SetEulerAngles(c.parentStart);
    auto* icon = world->CreateObject("Icon")->AddComponent<LoadingSpinningIcon>();
    icon->transform().SetParent(&parent->transform());
    // Set after the parent, and in the same order for the twin, so that both start from the same
    // pose.
    icon->transform().SetEulerAngles(c.start);
    icon->spinSpeeds = c.speeds;
    auto* twin = world->CreateObject("Twin");
    twin->transform().SetParent(&parent->transform());
    twin->transform().SetEulerAngles(c.start);
    for (int i = 0; i < 300; ++i) {
      if (i == 150) world->time().SetTimeScale(c.laterTimeScale);
      // Zero means no swap. The twin reads its speeds from the icon, so both change in the same
      // frame.
      if (i == 200 && c.laterSpeeds != Vector3(0, 0, 0)) icon->spinSpeeds = c.laterSpeeds;
      if (c.parentTurn != Vector3(0, 0, 0)) {
        // Turned before the frame runs, so the icon meets the new parent pose in its update, and
        // the twin meets the same pose when it is turned below.
        parent->transform().SetEulerAngles(parent->transform().eulerAngles() + c.parentTurn);
      }
      Frames(1);
      const float dt = world->time().deltaTime();
      // The angles are read back from the rotation every time instead of being summed separately.
      // Near a pitch of 90 degrees the same rotation can come back as different angles, and the
      // icon has to follow that too. The frame time is the scaled one, so at half speed a 180
      // degree per second coin turns 1.5 degrees a frame instead of 3.
      twin->transform().SetEulerAngles(twin->transform().eulerAngles() + icon->spinSpeeds * dt);
    }
    // The time scale belongs to the world and would carry over into the next case, whose first 150
    // frames expect 1.
    world->time().SetTimeScale(1);
    const float dot = glm::dot(icon->transform().rotation(), twin->transform().rotation());
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot above 1
    // - 1e-5 means the two are within about half a degree after 300 frames.
    EXPECT_GT(std::fabs(dot), 1 - 1e-5f);
    world->Destroy(parent);
    world->Destroy(twin);
  }
}

}  // namespace
}  // namespace stunt::test
