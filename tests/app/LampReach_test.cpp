// A mesh is lamp-lit only where a headlight's cone or a lamp's range can reach its bounds: the
// road behind a car and the ground beside it take the cheaper program.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/LampReach.h"

namespace {

TEST(LampReach, SpheresInsideTheConeOrRangeOnly) {
  app::PointLight spot;  // at the origin, looking along +Z, 10 m, 60 degrees across
  spot.direction = {0, 0, 2};
  spot.range = 10;
  spot.cosOuter = std::cos(glm::radians(30.0f));
  app::PointLight lamp = spot;
  lamp.cosOuter = -2;  // all round
  app::PointLight flood = spot;
  flood.cosOuter = std::cos(glm::radians(85.0f));
  struct Case {
    const app::PointLight& light;
    platform::Vector3 center;
    float radius;
    bool reached;
  };
  const Case cases[] = {
      {spot, {0, 0, 5}, 0.5f, true},     // straight ahead
      {spot, {0, 0, 10.8f}, 1, true},    // past the range by less than its radius
      {spot, {0, 0, 12}, 1, false},      // out of range
      {spot, {0, 0, -3}, 1, false},      // behind the lamp
      {spot, {0, 0, -0.5f}, 1, true},    // round the lamp itself
      {spot, {8, 0, 2}, 1, false},       // beside, far out of the cone
      {spot, {3.3f, 0, 5}, 0.5f, true},  // just out of the cone, but reaching into it
      {spot, {4.5f, 0, 5}, 0.5f, false},
      {lamp, {0, 0, -5}, 0.5f, true},  // a lamp lights behind it too
      {lamp, {0, 11, 0}, 0.5f, false},
      {flood, {5, 0, 0.6f}, 0.1f, true},  // a wide cone lights nearly sideways
      {flood, {5, 0, -1}, 0.1f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::LampReach(c.light).Reaches(c.center, c.radius), c.reached)
        << c.center.x << ", " << c.center.y << ", " << c.center.z << " r " << c.radius;
  }
}

}  // namespace
