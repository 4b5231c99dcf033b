// Railings on the real generated courses: the career and mega-ramp courses carry solid rails
// along the road's edges that hold a car steered hard into them, open beside hazard strips; the
// race courses have none.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

class RailingsTest : public WorldTest {
 protected:
  RailingsTest() : WorldTest(STUNT_CONTENT_DIR) {}

  platform::GameObject* Course(const char* name) {
    const platform::Template* t = platform::Assets<platform::Template>::Find(name);
    return t ? world->Instantiate(*t) : nullptr;
  }
};

TEST_F(RailingsTest, CareerAndMegaRampCoursesAreRailedAndRaceCoursesAreNot) {
  struct Case {
    const char* course;
    bool railed;
  };
  for (const Case& c : {Case{"Course_Career_01", true}, Case{"Course_Career_10", true},
                        Case{"Course_Career_60", true}, Case{"Course_MegaRamp_01", true},
                        Case{"Course_Race_01", false}}) {
    SCOPED_TRACE(c.course);
    platform::GameObject* course = Course(c.course);
    ASSERT_NE(course, nullptr);
    Frames(1);
    platform::Transform* rails = course->transform().Find("Railings");
    EXPECT_EQ(rails != nullptr, c.railed);
    if (rails) {
      ASSERT_GT(rails->childCount(), 20);
      const auto* box = rails->GetChild(0)->gameObject().GetComponent<platform::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(box->isTrigger()) << "a rail stops the car";
      EXPECT_FLOAT_EQ(box->friction(), 0.0f) << "and lets it slide along";
    }
    world->Destroy(course);
    Frames(1);
  }
}

TEST_F(RailingsTest, ACarRunningWideAtFullGasStaysOnTheRaisedRoad) {
  platform::GameObject* course = Course("Course_Career_01");
  const platform::Template* car = platform::Assets<platform::Template>::Find("Car_00");
  ASSERT_TRUE(course && car);
  const platform::Transform* spawn = course->transform().Find("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  platform::GameObject* driven = world->Instantiate(*car, spawn->position(), spawn->rotation());
  auto* controller = driven->GetComponent<platform::CarController>();
  ASSERT_NE(controller, nullptr);
  controller->SetPlayerControl(false);
  controller->SetThrottleInput(1);
  // A steady pull to the right takes the car some 18 m off a straight 12 m wide road within
  // its first 50 m: over the edge, but for the rail.
  controller->SetSteerInput(0.1f);
  float lowest = 0, widest = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    Frames(1);
    const platform::Vector3 p = driven->transform().position();
    lowest = std::min(lowest, p.y);
    if (p.z < 46) widest = std::max(widest, std::abs(p.x));  // the straight before the bend
  }
  // The road is at 0 and the ground 10 m below: a car over the edge would be far down.
  EXPECT_GT(lowest, -1.0f);
  EXPECT_LT(widest, 6.0f) << "held inside the rails";
  EXPECT_GT(driven->transform().position().z, 46.0f) << "and still going";
}

}  // namespace
}  // namespace stunt::test
