// Render-side data: scene lighting, materials and their keywords, lights, meshes and cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderSettings.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

class RenderTest : public WorldTest {
 protected:
  // The scenes, materials and models named in these tests, such as Lit, Night and Tri, are looked
  // up in the "ui" fixture directory, so renaming a file there breaks them.
  RenderTest() : WorldTest(FixtureDir("ui")) {}
};

TEST_F(RenderTest, ASceneSetsItsLightingAndTheNextSceneStartsFromTheDefaults) {
  world->LoadScene("Lit");
  Frames(1);
  // The reference is taken once and read again after the Menu load, so the settings object has to
  // outlive a scene change while its values start afresh.
  RenderSettings& rs = world->System<RenderSettings>();
  EXPECT_TRUE(rs.fog());
  // The expected channels are bytes over 255, so 0x33, 0x66 and 0x99 stand for 0.2, 0.4 and 0.6,
  // with full alpha.
  EXPECT_EQ(rs.fogColor(), (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
  EXPECT_EQ(rs.lighting().fogMode, FogMode::Linear);
  EXPECT_EQ(rs.skyboxName(), "Night");
  ASSERT_NE(rs.skybox(), nullptr);
  EXPECT_EQ(rs.skybox()->texture, "stars");
  auto* sun = world->Find("Sun")->GetComponent<Light>();
  EXPECT_TRUE(sun->castsShadows());
  sun->SetShadows(false);
  EXPECT_EQ(sun->shadows, LightShadows::None);
  auto* ramp = world->Find("Ramp")->GetComponent<MeshRenderer>();
  EXPECT_EQ(ramp->mesh, MeshKind::Wedge);
  // The pointers themselves are compared: the ramp and the sky name the same material, so a change
  // made through one shows in the other.
  EXPECT_EQ(ramp->material.Get(), rs.skybox()) << "one shared material per name";
  EXPECT_TRUE(ramp->IsDrawn());
  ramp->visible = false;
  EXPECT_FALSE(ramp->IsDrawn());
  EXPECT_FALSE(rs.SetSkybox("NoSuchSky"));
  // The sun and ramp pointers belong to the Lit scene and are not used past this load. The fog and
  // sky that Lit set must be gone afterwards, although nothing here clears them.
  world->LoadScene("Menu");
  Frames(1);
  EXPECT_FALSE(rs.fog());
  EXPECT_EQ(rs.skybox(), nullptr);
}

TEST_F(RenderTest, MaterialKeywordsSwitchForEveryUser) {
  MaterialRef a, b;
  ASSERT_TRUE(a.Assign("Night"));
  ASSERT_TRUE(b.Assign("Night"));
  EXPECT_TRUE(a->IsKeywordEnabled("_EMISSION"));
  a->DisableKeyword("_EMISSION");
  EXPECT_FALSE(b->IsKeywordEnabled("_EMISSION"));
  b->EnableKeyword("_EMISSION");
  // Enabling twice is deliberate: the count must stay at one, so a keyword already on is not added
  // again.
  b->EnableKeyword("_EMISSION");
  EXPECT_EQ(a->keywords().size(), 1u);
  // An unknown field makes Assign itself fail, and the log names the file and the field. A model
  // with bad contents behaves differently: its Assign succeeds and the error comes on first use.
  EXPECT_FALSE(a.Assign("Broken"));
  EXPECT_TRUE(log.Contains("Broken.json: field 'colour': unknown field"));
}

TEST_F(RenderTest, TheMainCameraIsTheTaggedOneAndProjectsAheadToTheCentre) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* other = world->CreateObject("Other")->AddComponent<Camera>();
  // With no tagged camera in the world, an untagged one serves as the main camera. The tagged one
  // takes over below even though it is added later.
  EXPECT_EQ(Camera::Main(), other);
  GameObject* go = world->CreateObject("Main");
  go->SetTag("MainCamera");
  auto* main = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), main);
  go->transform().SetPosition({0, 2, 0});
  const Vector2 screen{1280, 720};
  // The camera sits at height 2 and looks along +Z, so a point at the same height and 10 ahead
  // lands at half of 1280 by 720, that is 640 and 360. The z of the result is the distance ahead.
  Vector3 ahead = main->WorldToScreenPoint({0, 2, 10}, screen);
  EXPECT_NEAR(ahead.x, 640, 1e-3);
  EXPECT_NEAR(ahead.y, 360, 1e-3);
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  // One unit right and one up at the same distance. Only the side of the centre is checked, so the
  // test does not depend on the field of view.
  Vector3 right = main->WorldToScreenPoint({1, 3, 10}, screen);
  EXPECT_GT(right.x, 640) << "+X is to the right";
  EXPECT_GT(right.y, 360) << "+Y is up";
  // A camera on an inactive object is passed over even when tagged, and the choice falls back to
  // the untagged one.
  go->SetActive(false);
  EXPECT_EQ(Camera::Main(), other);
}

TEST_F(RenderTest, TheScreenShowsTheDeepestCameraAndTheLatestOneAmongEquals) {
  EXPECT_EQ(Camera::Current(), nullptr);
  GameObject* chase = world->CreateObject("Chase");
  chase->SetTag("MainCamera");
  auto* view = chase->AddComponent<Camera>();
  EXPECT_EQ(Camera::Current(), view);
  auto make = [&](const char* name, float depth) {
    GameObject* go = world->CreateObject(name);
    // The object is switched off before it gets its camera, so that creating the three cameras
    // changes nothing on screen. Each one counts only from its SetActive(true) below.
    go->SetActive(false);
    auto* cam = go->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
  };
  Camera* start1 = make("Start1", 1);
  Camera* start2 = make("Start2", 1);
  Camera* course = make("Course", 5);
  start1->gameObject().SetActive(true);
  EXPECT_EQ(Camera::Current(), start1) << "deeper than the chase camera, tagged or not";
  // Main goes by the tag and Current by depth, so the two can differ: the tagged chase camera
  // stays main while a deeper one is on screen.
  EXPECT_EQ(Camera::Main(), view);
  start2->gameObject().SetActive(true);
  EXPECT_EQ(Camera::Current(), start2) << "switched on last among equals";
  course->gameObject().SetActive(true);
  // Both start cameras go off while the course camera, at depth 5, is on, so switching it off next
  // leaves only the chase camera to fall back to.
  start2->gameObject().SetActive(false);
  start1->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), course);
  course->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), view) << "back to the chase camera";
}

// Naming a model only finds its file; the mesh is read when first asked for, and a bad file is
// then one log line with the reason and an empty mesh, never a crash.
TEST_F(RenderTest, ModelsLoadOnceOnFirstUseAndBadOnesAreLoggedWithTheReason) {
  ModelRef tri;
  ASSERT_TRUE(tri.Assign("Tri"));
  // This must come before positions() and triangles(), since asking for the mesh is what reads the
  // file. Asking for the memory size does not.
  EXPECT_EQ(tri->memoryBytes(), 0u) << "nothing read while content names it";
  EXPECT_EQ(tri->positions().size(), 3u);
  EXPECT_EQ(tri->triangles().size(), 3u);
  EXPECT_EQ(tri->boundingCenter(), Vector3(1, 0, 2));
  // A point 1 away from the centre in x and 2 in z is sqrt(1 + 4) away, about 2.236.
  EXPECT_FLOAT_EQ(tri->boundingRadius(), std::sqrt(5.0f));
  EXPECT_GT(tri->memoryBytes(), 0u);
  ModelRef again;
  ASSERT_TRUE(again.Assign("Tri"));
  EXPECT_EQ(again.Get(), tri.Get()) << "one shared model per name";
  struct Case {
    const char* name;
    const char* error;
  };
  for (const Case& c : {Case{"OutOfRange", "OutOfRange.json: triangle index out of range"},
                        Case{"FewNormals", "FewNormals.json: 'normals' must give one"}}) {
    ModelRef m;
    ASSERT_TRUE(m.Assign(c.name)) << c.name;
    // Checked between Assign and the first access: naming a bad model succeeds and logs nothing,
    // because its contents have not been looked at.
    EXPECT_FALSE(log.Contains(c.error)) << "not read yet: " << c.name;
    EXPECT_TRUE(m->triangles().empty()) << c.name;
    EXPECT_TRUE(m->positions().empty()) << "nothing half read: " << c.name;
    EXPECT_EQ(m->boundingRadius(), 0.0f) << c.name;
    // Three accessors have run by now and the error is there once, so a failed read is remembered
    // and not tried again on each access.
    EXPECT_EQ(log.Count(c.error), 1) << "logged once: " << c.error;
  }
  ModelRef refused, missing;
  // A name that climbs out with ../ is refused when assigned, with its own log line, unlike bad
  // contents, which wait for first use.
  EXPECT_FALSE(refused.Assign("../materials/Night"));
  EXPECT_TRUE(log.Contains("Model name refused: ../materials/Night"));
  EXPECT_FALSE(missing.Assign("NoSuchModel")) << "a missing file is known at once";
}

TEST_F(RenderTest, TheSkyLightsTheSceneByDayAndLeavesOnlyMoonlightAtNight) {
  RenderSettings& rs = world->System<RenderSettings>();
  // Taken before any skybox is set, this is the fallback: full daylight, and the scene's ambient
  // light passed through unchanged.
  const SkyLight none = rs.Sky();
  EXPECT_FLOAT_EQ(none.daylight, 1.0f) << "without a sky the scene's ambient light alone";
  EXPECT_EQ(none.ambientSky, rs.lighting().ambientLight);
  Material day("day"), night("night");
  day.color = {0.36f, 0.58f, 0.9f, 1};
  day.horizon = {0.78f, 0.87f, 0.96f, 1};
  night.color = {0.02f, 0.03f, 0.09f, 1};
  night.horizon = {0.08f, 0.1f, 0.2f, 1};
  // The store gets copies, so the local day and night stay available for the comparisons at the
  // end. Both must be added before the references below look them up, and they are found by the
  // key given here, not by the material's own name.
  Assets<Material>::Add("test_day", std::make_unique<Material>(day));
  Assets<Material>::Add("test_night", std::make_unique<Material>(night));
  const MaterialRef dayRef("test_day"), nightRef("test_night");
  rs.SetSkybox(dayRef);
  // The result is kept by value before the sky is switched, so day and night can be compared side
  // by side.
  const SkyLight d = rs.Sky();
  rs.SetSkybox(nightRef);
  const SkyLight n = rs.Sky();
  EXPECT_FLOAT_EQ(d.daylight, 1.0f);
  // Night is checked with bounds, not exact values, which leaves room to tune the curve. Only the
  // zenith and horizon must be the material's own colours.
  EXPECT_LT(n.daylight, 0.25f);
  EXPECT_LT(n.ambientSky.g, d.ambientSky.g * 0.4f) << "the ground darkens at night";
  EXPECT_LT(n.sunTint.r, 0.3f) << "the sun gives way to a dim moonlight";
  EXPECT_EQ(n.zenith, night.color);
  EXPECT_EQ(n.horizon, night.horizon);
}

}  // namespace
}  // namespace stunt::test
