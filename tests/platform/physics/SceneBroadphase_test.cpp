// The broadphase across scene loads: a scene loaded after another plays as it does loaded first
// (its objects meet a broadphase as Bullet makes it, and a course of static colliders starts in
// the still tree), and objects kept across scenes stay in the world and keep touching.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace stunt::test {
namespace {

using platform::RigidBody;

class SceneBroadphaseTest : public PhysicsFixture {
 protected:
  SceneBroadphaseTest() : PhysicsFixture(FixtureDir("physics")) {}

  btDbvtBroadphase& Broadphase() const {
    return static_cast<btDbvtBroadphase&>(
        *world->System<platform::PhysicsSystem>().engine().bullet().getBroadphase());
  }
  /// What decides the order in which the broadphase finds pairs, and the crate's pose.
  std::string State() const {
    const btDbvtBroadphase& b = Broadphase();
    const GameObject* crate = world->Find("Crate");
    const Vector3 at = crate ? crate->transform().position() : Vector3(0, 0, 0);
    return testing::PrintToString(std::vector<double>{
        double(b.m_gid), double(b.m_pid), double(b.m_cid), double(b.m_stageCurrent),
        double(b.m_sets[0].m_opath), double(b.m_sets[1].m_opath), double(b.m_sets[0].m_leaves),
        double(b.m_sets[1].m_leaves), double(b.m_updates_call), double(b.m_updates_done),
        double(b.m_paircache->getNumOverlappingPairs()), at.x, at.y, at.z});
  }
  /// A scene, step by step, from its load (the frames between steps are the world's).
  std::vector<std::string> Play(const std::string& scene, int steps = 100) {
    world->LoadScene(scene);
    auto& engine = world->System<platform::PhysicsSystem>().engine();
    std::vector<std::string> states;
    uint64_t last = engine.stepCount();
    while (states.size() < size_t(steps)) {
      Frames(1);
      if (engine.stepCount() == last) continue;
      last = engine.stepCount();
      states.push_back(State());
    }
    return states;
  }
  int Still() const { return Broadphase().m_sets[btDbvtBroadphase::FIXED_SET].m_leaves; }
};

TEST_F(SceneBroadphaseTest, ASceneLoadedAfterAnotherPlaysAsWhenLoadedFirst) {
  const std::vector<std::string> first = Play("Course");
  // A crate pushed about and a post added in play leave their marks on the broadphase...
  world->Find("Crate")->GetComponent<RigidBody>()->SetVelocity({6, 4, 0});
  StaticBox("Post", {3, 0.5f, 0}, {1, 1, 1});
  Frames(200);
  // ... which the same scene loaded again does not see, nor after another scene.
  EXPECT_EQ(Play("Course"), first);
  Play("Drop", 50);
  EXPECT_EQ(Play("Course"), first);
}

TEST_F(SceneBroadphaseTest, ALoadedCourseStartsInTheStillTreeAndAFewCollidersTakeBulletsWay) {
  Play("Course", 1);
  EXPECT_EQ(Still(), 130) << "the ground and the posts, from the first step";
  Play("Drop", 1);
  EXPECT_EQ(Still(), 0) << "the ground and the ramp wait with the moving proxies";
  Play("Drop", 3);
  EXPECT_EQ(Still(), 2) << "and are moved over two steps later";
}

TEST_F(SceneBroadphaseTest, ObjectsKeptAcrossASceneLoadStayInTheWorldAndKeepTouching) {
  GameObject* shelf = StaticBox("Shelf", {0, 20, 0}, {4, 1, 4});
  GameObject* box = DynamicBox("Box", {0, 21, 0}, {1, 1, 1});
  world->KeepAcrossScenes(*shelf);
  world->KeepAcrossScenes(*box);
  Frames(60);
  const float resting = box->transform().position().y;
  EXPECT_NEAR(resting, 21, 0.05f);

  world->LoadScene("Drop");
  Frames(120);
  EXPECT_NEAR(box->transform().position().y, resting, 1e-3f) << "still on its shelf";
  EXPECT_NEAR(world->Find("Crate")->transform().position().y, 0.5f, 0.05f) << "on the ground";
  platform::RaycastHit hit;
  ASSERT_TRUE(
      platform::Physics::Raycast({0, 30, 0}, {0, -1, 0}, 20, platform::Physics::kAllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), box);
  // A body of the new scene meets a kept one.
  box->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  world->Find("Crate")->transform().SetPosition({0, 25, 0});
  Frames(120);
  EXPECT_NEAR(world->Find("Crate")->transform().position().y, resting + 1, 0.05f)
      << "the crate landed on the kept box";
}

}  // namespace
}  // namespace stunt::test
