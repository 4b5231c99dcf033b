// The car catalogue and its templates: the committed templates are what the catalogue makes, a
// catalogue that breaks what the game expects is refused, and every car builds, carries what
// the level and the car selection need, and drives as its statistics say.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolRun.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/vehicle/CarController.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

namespace fs = std::filesystem;
// Checks the car catalogue from two sides. The first tests run the generator as a separate
// program, on the committed content or on a spoiled copy in a temporary folder, and judge it by
// exit code and output. The later ones load the committed templates and models into a world: they
// inspect the built objects, drive the cars on a flat box of ground and compare the results with
// the statistics in the same catalogue. Cars are addressed by their index there, 0 to 29.
constexpr const char* kCarTool = "stunt_cargen";

nlohmann::json Catalogue() {
  std::ifstream in(std::string(STUNT_CONTENT_DIR) + "/cars/catalogue.json");
  // With exceptions off, broken JSON comes back as a discarded value instead of a throw.
  return nlohmann::json::parse(in, nullptr, false);
}

/// A copy of the catalogue (and, with `templates`, of what it makes) to spoil.
void CopyContent(const TempDir& dir, bool templates) {
  const fs::path content = STUNT_CONTENT_DIR;
  fs::create_directories(dir.Path() / "cars");
  fs::copy(content / "cars/catalogue.json", dir.Path() / "cars/catalogue.json");
  if (!templates) return;
  // Without the recursive option, fs::copy takes the files directly in a folder and not those in
  // its subfolders.
  fs::copy(content / "templates", dir.Path() / "templates");
  fs::copy(content / "materials", dir.Path() / "materials");
}

TEST(CarCatalogueTest, TheCommittedTemplatesAreWhatTheCatalogueMakes) {
  const ToolResult r = RunTool(kCarTool, {"--content", STUNT_CONTENT_DIR, "--check"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CarCatalogueTest, ATemplateThatDriftedFromTheCatalogueIsFound) {
  TempDir dir;
  CopyContent(dir, true);
  // One trailing space leaves the JSON valid and equal in meaning, so this shows that the check
  // compares the text of the file and not just its parsed values.
  std::ofstream(dir.Path() / "templates/Car_07.json", std::ios::app) << " ";
  const ToolResult r = RunTool(kCarTool, {"--content", dir.Path().string(), "--check"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("Car_07.json is not what the catalogue makes"), std::string::npos)
      << r.output;
  // Writing it again puts it right.
  EXPECT_EQ(RunTool(kCarTool, {"--content", dir.Path().string()}).exitCode, 0);
  EXPECT_EQ(RunTool(kCarTool, {"--content", dir.Path().string(), "--check"}).exitCode, 0);
}

TEST(CarCatalogueTest, ACatalogueThatBreaksWhatTheGameExpectsIsRefused) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*spoil)(nlohmann::json&);
    const char* problem;
  };
  // Each entry breaks one rule in a fresh copy of the good catalogue. Positions count from 0:
  // swapping places 28 and 29 of displayOrder moves the last car off the end, and erasing booster
  // 4 leaves four of the five names.
  const Case cases[] = {
      {"29 cars", [](nlohmann::json& d) { d["cars"].erase(d["cars"].size() - 1); },
       "needs at least 30 cars"},
      {"two of a name", [](nlohmann::json& d) { d["cars"][5]["name"] = d["cars"][4]["name"]; },
       "two cars are named"},
      {"video counter on car 1", [](nlohmann::json& d) { d["cars"][1]["videoCount"] = 3; },
       "cars 0 and 1 show no video counter"},
      {"car 24 not last",
       [](nlohmann::json& d) { std::swap(d["displayOrder"][29], d["displayOrder"][28]); },
       "must start with cars 0 and 1 and end with car 24"},
      {"a car missing from the order", [](nlohmann::json& d) { d["displayOrder"][10] = "Nobody"; },
       "must list every car once"},
      {"buyable without a price", [](nlohmann::json& d) { d["cars"][3]["coinsPrice"] = 0; },
       "has a coin price exactly when it can be bought"},
      {"statistic out of range", [](nlohmann::json& d) { d["cars"][8]["speed"] = 140; },
       "'speed' must be a whole number 0 to 100"},
      {"unknown body style", [](nlohmann::json& d) { d["cars"][2]["body"]["style"] = "hover"; },
       "'body' needs a known 'style'"},
      {"four boosters", [](nlohmann::json& d) { d["cars"][9]["boosters"].erase(4); },
       "needs five 'boosters' names"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CopyContent(dir, false);
    nlohmann::json doc = Catalogue();
    c.spoil(doc);
    // Overwrites the good catalogue that CopyContent has just placed there.
    dir.Write("cars/catalogue.json", doc.dump());
    const ToolResult r = RunTool(kCarTool, {"--content", dir.Path().string(), "--check"});
    EXPECT_EQ(r.exitCode, 1) << c.name;
    // The exit code alone would let a case pass on some unrelated problem, so the message must
    // match too.
    EXPECT_NE(r.output.find(c.problem), std::string::npos) << c.name << ": " << r.output;
  }
}

class CarTemplateTest : public WorldTest, public ::testing::WithParamInterface<int> {
 protected:
  CarTemplateTest() : WorldTest(STUNT_CONTENT_DIR) {}

  const nlohmann::json& Entry() {
    // Parsed once and shared by the parameterised tests, which also keeps the returned reference
    // valid after the call.
    static const nlohmann::json catalogue = Catalogue();
    return catalogue["cars"][size_t(GetParam())];
  }
  platform::GameObject* Spawn(const platform::Vector3& at) {
    platform::GameObject* ground = world->CreateObject("Ground");
    ground->AddComponent<platform::BoxCollider>()->SetSize({60, 1, 3000});
    // The box is 1 high and centred at -0.5, which puts the road surface at y = 0. Along z it
    // reaches from -100 to 2900, leaving a long straight ahead of a car placed at 0.
    ground->transform().SetPosition({0, -0.5f, 1400});
    const platform::Template* t =
        platform::Assets<platform::Template>::Find(Entry()["template"].get<std::string>());
    // A missing template gives null, which the tests assert on before they use the car.
    return t ? world->Instantiate(*t, at, platform::math::Identity()) : nullptr;
  }
};

TEST_P(CarTemplateTest, BuildsAsThePlayersCarWithItsCelebrationAndBoosters) {
  platform::GameObject* car = Spawn({0, 0.05f, 0});
  ASSERT_NE(car, nullptr);
  Frames(2);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(car->tag(), "Player");
  EXPECT_EQ(car->layer(), 8);
  ASSERT_NE(car->GetComponent<platform::RigidBody>(), nullptr);
  auto* controller = car->GetComponent<platform::CarController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->wheels.size(), 4u);
  for (const platform::CarWheel& w : controller->wheels) EXPECT_TRUE(w.model);
  // The finish shows the car's first child.
  platform::Transform* first = car->transform().GetChild(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Celebration");
  // The celebration and, further down, the boosters must be built switched off.
  EXPECT_FALSE(first->gameObject().activeSelf());
  // The body is its own bevelled shell, and the car leaves a shadow on the road.
  platform::Transform* chassis = car->transform().Find("Chassis");
  ASSERT_NE(chassis, nullptr);
  const auto* shell = chassis->gameObject().GetComponent<platform::MeshRenderer>();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->mesh, platform::MeshKind::Model);
  ASSERT_TRUE(shell->model);
  // A plain box has 12 triangles, so more than 100 shows that a real shell was loaded.
  EXPECT_GT(shell->model->triangles().size(), 100u);
  const auto* shadow = car->GetComponent<platform::BlobShadow>();
  ASSERT_NE(shadow, nullptr);
  platform::Vector3 center, across, along;
  float darkness = 0;
  ASSERT_TRUE(shadow->Place(center, across, along, darkness));
  EXPECT_NEAR(center.y, 0.0f, 0.1f) << "on the ground under the car";
  // The car stands close to the ground, so its shadow should be near full strength.
  EXPECT_NEAR(darkness, shadow->strength, 0.1f);
  platform::Transform* boosters = car->transform().Find("Boosters");
  ASSERT_NE(boosters, nullptr);
  // Must be an ASSERT, because the loop below dereferences five children.
  ASSERT_EQ(boosters->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    // Compares by position, so the boosters must keep the order of the catalogue as well as its
    // names.
    EXPECT_EQ(boosters->GetChild(i)->gameObject().name(), Entry()["boosters"][size_t(i)]);
    EXPECT_FALSE(boosters->GetChild(i)->gameObject().activeSelf());
  }
}

TEST_P(CarTemplateTest, ReachesTheTopSpeedItsSpeedStatisticGivesAndStaysOnItsWheels) {
  platform::GameObject* car = Spawn({0, 0.05f, 0});
  ASSERT_NE(car, nullptr);
  auto* controller = car->GetComponent<platform::CarController>();
  Frames(1);
  // Control passes from the player to the test before the throttle is set, so the pedal stays
  // where the test puts it.
  controller->SetPlayerControl(false);
  controller->SetExternallyControlled(true);
  controller->SetThrottleInput(1);
  float fastest = 0;
  // 1800 frames are 30 seconds of game time. The highest speed is kept, not the last one.
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1);
    fastest = std::max(fastest, controller->speed());
  }
  // A statistic of 0 gives 120, 50 gives 165 and 100 gives 210; the car must come within 3 of
  // that.
  const float top = 120 + 0.9f * Entry()["speed"].get<int>();
  EXPECT_NEAR(fastest, top, 3.0f);
  // An up vector with y above 0.95 allows a tilt of about 18 degrees.
  EXPECT_GT(car->transform().up().y, 0.95f);
  EXPECT_EQ(controller->wheelsOnGround(), 4);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 2.0f) << "runs straight";
}

// The end of Range is exclusive, so this covers cars 0 to 29. The suffix is not zero-padded: car 7
// runs as Car_7, though its template file is Car_07.
INSTANTIATE_TEST_SUITE_P(Catalogue, CarTemplateTest, ::testing::Range(0, 30),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return "Car_" + std::to_string(p.param);
                         });

class CarAccelerationTest : public WorldTest {
 protected:
  CarAccelerationTest() : WorldTest(STUNT_CONTENT_DIR) {}
};

TEST_F(CarAccelerationTest, AHigherAccelerationStatisticGetsFurtherInThreeSeconds) {
  const nlohmann::json catalogue = Catalogue();
  std::vector<float> distance;
  for (const auto& entry : catalogue["cars"]) {
    // Each car gets a world of its own, and the old one is destroyed before the next is built.
    world.reset();
    world = MakeWorld(STUNT_CONTENT_DIR);
    // MakeWorld does not attach the services; the fixture's constructor did so only for the first
    // world.
    world->SetServices(services.get());
    platform::GameObject* ground = world->CreateObject("Ground");
    ground->AddComponent<platform::BoxCollider>()->SetSize({60, 1, 600});
    // This ground runs from z = -300 to 300, so a car starting at -250 has 550 ahead of it.
    ground->transform().SetPosition({0, -0.5f, 0});
    const platform::Template* t =
        platform::Assets<platform::Template>::Find(entry["template"].get<std::string>());
    ASSERT_NE(t, nullptr);
    platform::GameObject* car =
        world->Instantiate(*t, {0, 0.05f, -250}, platform::math::Identity());
    auto* controller = car->GetComponent<platform::CarController>();
    Seconds(1);  // settle on the springs
    controller->SetPlayerControl(false);
    controller->SetExternallyControlled(true);
    controller->SetThrottleInput(1);
    // Measured after the settling second, so movement on the springs does not count as distance.
    const float z0 = car->transform().position().z;
    Seconds(3);
    distance.push_back(car->transform().position().z - z0);
  }
  const auto& cars = catalogue["cars"];
  for (size_t a = 0; a < cars.size(); ++a) {
    for (size_t b = 0; b < cars.size(); ++b) {
      // Only pairs at least 15 points apart are compared: 65 must beat 50, while 60 against 50 is
      // left open. The loops visit both orders of a pair, and a car never meets the condition
      // against itself.
      if (cars[a]["acceleration"].get<int>() >= cars[b]["acceleration"].get<int>() + 15) {
        EXPECT_GT(distance[a], distance[b]) << cars[a]["name"] << " against " << cars[b]["name"];
      }
    }
  }
}

class CarBodyTest : public WorldTest {
 protected:
  CarBodyTest() : WorldTest(STUNT_CONTENT_DIR) {}
};

TEST_F(CarBodyTest, EveryCarHasABodyShellOfItsOwn) {
  // The set compares whole coordinate lists exactly, so two bodies count as one only if their
  // positions agree in value and order.
  std::set<std::vector<float>> shapes;
  for (int i = 0; i < 30; ++i) {
    char name[32];
    // Two digits with a leading zero: car 7 is car_07_body.
    std::snprintf(name, sizeof name, "car_%02d_body", i);
    platform::ModelRef body;
    ASSERT_TRUE(body.Assign(name)) << name;
    std::vector<float> flat;
    for (const platform::Vector3& p : body->positions()) flat.insert(flat.end(), {p.x, p.y, p.z});
    shapes.insert(flat);
  }
  // Identical shells collapse into one entry, which would bring the count below 30.
  EXPECT_EQ(shapes.size(), 30u);
}

}  // namespace
}  // namespace stunt::test
