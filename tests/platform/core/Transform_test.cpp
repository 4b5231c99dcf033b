// Transforms: the Euler convention, world and local poses under parents, the child list.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::Vector3;
namespace math = platform::math;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerConvention, YawTurnsForwardToRightAndPitchTurnsItDown) {
  ExpectNear(math::FromEuler({0, 90, 0}) * math::kForward, math::kRight);
  ExpectNear(math::FromEuler({90, 0, 0}) * math::kForward, -math::kUp);
  ExpectNear(math::FromEuler({0, 0, 90}) * math::kRight, math::kUp);
}

TEST(EulerConvention, AnglesRoundTripInTheirRange) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 270}, {30, 300, 10}, {0, 180, 0}};
  for (const Vector3& c : cases) {
    Vector3 back = math::ToEuler(math::FromEuler(c));
    EXPECT_LT(math::Angle(math::FromEuler(back), math::FromEuler(c)), 0.01f)
        << c.x << "," << c.y << "," << c.z;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalOne) {
  auto* parent = world->CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  auto* child = world->CreateObject("Child");
  child->transform().SetPosition({0, 0, 1});
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {0, 0, 1});
  auto* other = world->CreateObject("Other");
  other->transform().SetLocalPosition({0, 0, 1});
  other->transform().SetParent(&parent->transform(), false);
  ExpectNear(other->transform().position(), {11, 0, 0});
  EXPECT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().GetChild(1), &other->transform());
  EXPECT_EQ(&other->transform().root(), &parent->transform());
  EXPECT_EQ(world->FindByPath("/Parent/Other"), other);
}

TEST_F(TransformTest, GetChildOutOfRangeAndCyclesAreRefusedWithALogLine) {
  auto* a = world->CreateObject("A");
  auto* b = world->CreateObject("B", &a->transform());
  EXPECT_EQ(a->transform().GetChild(1), nullptr);
  EXPECT_TRUE(log.Contains("Child index 1 out of range for A"));
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("Cannot parent A under its own descendant B"));
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesAndBack) {
  auto* hidden = world->CreateObject("Hidden");
  hidden->SetActive(false);
  auto* child = world->CreateObject("Child");
  EXPECT_TRUE(child->activeInHierarchy());
  child->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace stunt::test
