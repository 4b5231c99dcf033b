// PhysicsFixture: a world stepped at 1/60 s frames with helpers that build bodies and static
// colliders in code.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldTest.h"

namespace stunt::test {

class PhysicsFixture : public WorldTest {
 protected:
  explicit PhysicsFixture(const std::string& content = FixtureDir("core")) : WorldTest(content) {}
  using GameObject = platform::GameObject;
  using Vector3 = platform::Vector3;

  /// A static box (no rigid body).
  GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                        int layer = 0) {
    GameObject* go = world->CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<platform::BoxCollider>()->SetSize(size);
    return go;
  }
  /// A dynamic box of `mass` kg.
  GameObject* DynamicBox(const std::string& name, const Vector3& position, const Vector3& size,
                         float mass = 1, int layer = 0) {
    GameObject* go = StaticBox(name, position, size, layer);
    go->AddComponent<platform::RigidBody>()->SetMass(mass);
    return go;
  }
  GameObject* DynamicSphere(const std::string& name, const Vector3& position, float radius) {
    GameObject* go = world->CreateObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<platform::SphereCollider>()->SetRadius(radius);
    go->AddComponent<platform::RigidBody>();
    return go;
  }
  /// Physics steps: the world's fixed step is 0.02 s, so 3 frames of 1/60 s make 2.5 steps.
  void Steps(int n) {
    const int64_t target = stepsTaken + n;
    while (stepsTaken < target) {
      Frames(1);
      stepsTaken = static_cast<int64_t>((world->time().gameTime() + 1e-6) / 0.02);
    }
  }
  int64_t stepsTaken = 0;
};

inline void ExpectNear(const platform::Vector3& a, const platform::Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace stunt::test
