// The overlap test of a trigger box against a box, held to Bullet's own box-box test.
#include <gtest/gtest.h>

#include <random>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include "platform/physics/internal/TriggerBoxOverlap.h"

namespace {

using platform::physics_internal::TriggerBoxOverlap;

/// Whether Bullet's box-box test finds a contact (it reports none for boxes apart).
bool BulletFindsContact(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                        const btTransform& b) {
  struct Points : btDiscreteCollisionDetectorInterface::Result {
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
      found |= depth <= 0;
    }
    bool found = false;
  } points;
  btBoxShape boxA(halfA), boxB(halfB);
  boxA.setMargin(0);
  boxB.setMargin(0);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = a;
  input.m_transformB = b;
  btBoxBoxDetector(&boxA, &boxB).getClosestPoints(input, points, nullptr);
  return points.found;
}

// Boxes of every size and turn, from well apart to deep inside each other, and boxes lined up
// as cars on a road are: the answer is Bullet's wherever a millimetre does not decide it, and
// the normal points from the second box towards the first.
TEST(TriggerBoxOverlapTest, OverlapsExactlyWhereBulletsBoxTestFindsContact) {
  std::mt19937 random(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto turn = [&](bool aligned) {
    if (aligned) return btQuaternion::getIdentity();
    btQuaternion q(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
    return q.length2() > 1e-4f ? q.normalized() : btQuaternion::getIdentity();
  };
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 4000; ++i) {
    const bool aligned = i % 4 == 0;
    const btVector3 halfA(uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3));
    const btVector3 halfB(uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3));
    const btTransform a(turn(aligned), btVector3(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)));
    const btTransform b(turn(aligned), btVector3(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)));
    const btVector3 grown(1e-3f, 1e-3f, 1e-3f);
    btVector3 normal;
    btScalar depth = 0;
    const bool ours = TriggerBoxOverlap::Overlap(halfA, a, halfB, b, normal, depth);
    const bool wider =
        TriggerBoxOverlap::Overlap(halfA + grown, a, halfB + grown, b, normal, depth);
    const bool narrower =
        TriggerBoxOverlap::Overlap(halfA - grown, a, halfB - grown, b, normal, depth);
    if (wider != narrower) continue;  // a millimetre decides it
    SCOPED_TRACE(testing::Message() << "case " << i);
    ASSERT_EQ(ours, BulletFindsContact(halfA, a, halfB, b));
    if (!ours) {
      ++apart;
      continue;
    }
    ++overlapping;
    TriggerBoxOverlap::Overlap(halfA, a, halfB, b, normal, depth);
    EXPECT_NEAR(normal.length(), 1, 1e-4f);
    EXPECT_GE(normal.dot(a.getOrigin() - b.getOrigin()), -1e-4f);
    EXPECT_GE(depth, 0);
  }
  EXPECT_GT(overlapping, 400);
  EXPECT_GT(apart, 400);
}

}  // namespace
