// Transforms: the Euler convention, world and local poses under parents, the child list.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::Vector3;
namespace math = platform::math;

// Checks the transform tree against poses worked out by hand, with vectors compared per component
// within a small tolerance. The first two tests use only the math functions and pin down the axes
// and signs that the later expected values rest on. The fixture tests build small object trees in
// a world, change one node and read the result further down. The reads between changes are part of
// the cases, since a value read once may be cached. Moves of watched transforms gather in a list
// on the world, which taking it empties.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Angles are in degrees, with x as pitch, y as yaw and z as roll. Each case turns one axis by 90,
// so a wrong sign or a swapped axis lands on a different unit vector.
TEST(EulerConvention, YawTurnsForwardToRightAndPitchTurnsItDown) {
  ExpectNear(math::FromEuler({0, 90, 0}) * math::kForward, math::kRight);
  ExpectNear(math::FromEuler({90, 0, 0}) * math::kForward, -math::kUp);
  ExpectNear(math::FromEuler({0, 0, 90}) * math::kRight, math::kUp);
}

TEST(EulerConvention, AnglesRoundTripInTheirRange) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 270}, {30, 300, 10}, {0, 180, 0}};
  for (const Vector3& c : cases) {
    // The rotations are compared, not the angle triples, because different triples can describe
    // the same rotation. Yaw alone is also held to a range, from 0 up to but not including 360.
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
  // With true the world pose stays, so the local one has to be rewritten: the offset (-10, 0, 1)
  // from the parent, turned back by 90 degrees, is (-1, 0, -10).
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {0, 0, 1});
  auto* other = world->CreateObject("Other");
  other->transform().SetLocalPosition({0, 0, 1});
  other->transform().SetParent(&parent->transform(), false);
  // With false the local values stay: the parent's yaw turns (0, 0, 1) into (1, 0, 0), and its x
  // of 10 makes that 11.
  ExpectNear(other->transform().position(), {11, 0, 0});
  EXPECT_EQ(parent->transform().childCount(), 2);
  // Children keep the order in which they were attached, so Other, parented second, has index 1.
  EXPECT_EQ(parent->transform().GetChild(1), &other->transform());
  EXPECT_EQ(&other->transform().root(), &parent->transform());
  EXPECT_EQ(world->FindByPath("/Parent/Other"), other);
}

TEST_F(TransformTest, GetChildOutOfRangeAndCyclesAreRefusedWithALogLine) {
  auto* a = world->CreateObject("A");
  auto* b = world->CreateObject("B", &a->transform());
  EXPECT_EQ(a->transform().GetChild(1), nullptr);
  EXPECT_TRUE(log.Contains("Child index 1 out of range for A"));
  // B already hangs below A, so accepting this would close a loop with no root at its top. The
  // refused call leaves A without a parent.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("Cannot parent A under its own descendant B"));
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesAndBack) {
  auto* hidden = world->CreateObject("Hidden");
  hidden->SetActive(false);
  auto* child = world->CreateObject("Child");
  EXPECT_TRUE(child->activeInHierarchy());
  // The child's own active flag is not touched here, which is why leaving the hidden parent is
  // enough to make it active again.
  child->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

// World values are cached; each case reads them first (so they are clean), then changes the
// chain above and reads again.
TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
  auto* root = world->CreateObject("Root");
  auto* mid = world->CreateObject("Mid", &root->transform());
  auto* leaf = world->CreateObject("Leaf", &mid->transform());
  mid->transform().SetLocalPosition({0, 0, 2});
  leaf->transform().SetLocalPosition({1, 0, 0});
  platform::Transform& t = leaf->transform();
  ExpectNear(t.position(), {1, 0, 2});

  root->transform().SetPosition({10, 0, 0});  // a grandparent moves
  ExpectNear(t.position(), {11, 0, 2});
  root->transform().SetEulerAngles({0, 90, 0});  // and turns: the leaf swings and turns with it
  // Seen from the root the leaf lies at (1, 0, 2). A yaw of 90 makes that (2, 0, -1), and the
  // root's x of 10 is added.
  ExpectNear(t.position(), {12, 0, -1});
  ExpectNear(t.forward(), math::kRight);
  // In world axes the point is (0, 0, 1) away from the leaf; undoing the yaw gives (-1, 0, 0).
  ExpectNear(t.InverseTransformPoint({12, 0, 0}), {-1, 0, 0});
  mid->transform().SetLocalScale({2, 2, 2});  // a parent scales: the offset doubles
  ExpectNear(t.position(), {12, 0, -2});
  ExpectNear(t.lossyScale(), {2, 2, 2});
  // The inherited scale applies to points too: (0, 0, 1) grows to 2, turns towards +x and takes 12
  // to 14.
  ExpectNear(t.TransformPoint({0, 0, 1}), {14, 0, -2});

  auto* other = world->CreateObject("Other");
  other->transform().SetPosition({0, 5, 0});
  ExpectNear(other->transform().position(), {0, 5, 0});
  t.SetParent(&other->transform(), false);  // re-parented, keeping the local values
  ExpectNear(t.position(), {1, 5, 0});
  ExpectNear(t.lossyScale(), {1, 1, 1});
  other->transform().SetPosition({0, 6, 0});
  ExpectNear(t.position(), {1, 6, 0});
  ExpectNear(mid->transform().position(), {12, 0, 0});  // the old branch is unchanged

  // A parent destroyed after its child left it: the child stands where it was, as a root.
  t.SetParent(&mid->transform(), true);
  ExpectNear(t.position(), {1, 6, 0});
  t.SetParent(nullptr, true);
  // Mid goes with its root once a frame has run. The leaf survives because it was taken out of
  // that branch first.
  world->Destroy(root);
  Frames(1);
  EXPECT_EQ(world->Find("Mid"), nullptr);
  ExpectNear(t.position(), {1, 6, 0});
  ExpectNear(t.localPosition(), {1, 6, 0});
  t.Translate({0, 0, 1}, platform::Space::World);
  ExpectNear(t.position(), {1, 6, 1});
}

TEST_F(TransformTest, WatchedTransformsMovedAboveOrOnTheirOwnAreListedOnce) {
  auto* root = world->CreateObject("Root");
  auto* a = world->CreateObject("A", &root->transform());
  auto* b = world->CreateObject("B", &a->transform());
  auto* lone = world->CreateObject("Lone");
  b->transform().Watch();
  lone->transform().Watch();
  EXPECT_TRUE(world->TakeMovedTransforms().empty());

  root->transform().SetPosition({1, 0, 0});
  root->transform().SetPosition({2, 0, 0});
  a->transform().SetLocalPosition({0, 1, 0});
  std::vector<platform::Transform*> moved = world->TakeMovedTransforms();
  // Three moves above B make one entry. Root and A moved as well, but they are not watched.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], &b->transform());
  EXPECT_TRUE(world->TakeMovedTransforms().empty()) << "taken once";

  // Moved again before anyone read it, while its parent stays dirty: listed again.
  root->transform().SetPosition({3, 0, 0});
  root->transform().SetPosition({4, 0, 0});
  lone->SetLayer(3);  // a layer change is news to physics too
  moved = world->TakeMovedTransforms();
  EXPECT_EQ(moved.size(), 2u);
  // Root's x of 4 plus A's local y of 1, which was set before the first take.
  ExpectNear(b->transform().position(), {4, 1, 0});

  b->transform().SetParent(&lone->transform(), false);
  // A new parent counts as a move of B; Lone itself stayed where it was.
  EXPECT_EQ(world->TakeMovedTransforms().size(), 1u);
  world->Destroy(lone);  // a listed transform that goes leaves the list
  // Destruction waits for the frame, so Lone can still be moved here, with B below it. After the
  // frame neither pointer may be used, and b is given a new object.
  lone->transform().SetPosition({5, 5, 5});
  Frames(1);
  EXPECT_TRUE(world->TakeMovedTransforms().empty());

  a->transform().Unwatch();  // never watched: nothing happens
  b = world->CreateObject("B2", &a->transform());
  b->transform().Watch();
  b->transform().Unwatch();
  root->transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(world->TakeMovedTransforms().empty()) << "no longer watched";
}

}  // namespace
}  // namespace stunt::test
