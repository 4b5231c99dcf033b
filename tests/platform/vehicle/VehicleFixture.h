// VehicleFixture: a world with ground and a four-wheeled car built in code.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "support/WorldTest.h"

namespace stunt::test {

// Builds a static box of ground and a car with four wheel children directly in the test world, so
// a test can step physics at once. Both builders hand back plain pointers to objects that were
// created in the world. The car's position is set on its root before the wheels are added, and the
// wheels are placed in local space, so the whole car follows the root.
class VehicleFixture : public WorldTest {
 protected:
  using GameObject = platform::GameObject;
  using Vector3 = platform::Vector3;

  GameObject* Ground(const Vector3& center, const Vector3& size) {
    GameObject* go = world->CreateObject("ground");
    go->transform().SetPosition(center);
    go->AddComponent<platform::BoxCollider>()->SetSize(size);
    return go;
  }

  /// A 1200 kg car, 1.8 m wide and 4 m long, resting with its wheels at y = 0.35 m.
  platform::CarController* Car(const std::string& name, const Vector3& position) {
    GameObject* go = world->CreateObject(name);
    go->SetLayer(8);
    go->transform().SetPosition(position);
    auto* body = go->AddComponent<platform::BoxCollider>();
    body->SetSize({1.8f, 0.6f, 4});
    // The box is 0.6 m high around y = 0.8, so it spans 0.5 to 1.1 m and its underside stays above
    // the wheel mounts at 0.35 m.
    body->SetCenter({0, 0.8f, 0});
    auto* rb = go->AddComponent<platform::RigidBody>();
    rb->SetMass(1200);
    // The mass sits 0.5 m below the middle of the box, which makes the car harder to roll over.
    rb->SetCenterOfMass({0, 0.3f, 0});
    auto* car = go->AddComponent<platform::CarController>();
    const Vector3 spots[] = {
        {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
    // The order of spots matters: 0 and 1 lie in front (z = 1.3) and steer, while 2 and 3 lie
    // behind and take both drive and handbrake.
    for (int i = 0; i < 4; ++i) {
      GameObject* wheel =
          world->CreateObject(name + "_wheel" + std::to_string(i), &go->transform());
      wheel->transform().SetLocalPosition(spots[i]);
      platform::CarWheel w;
      w.model = wheel;
      w.steer = i < 2;
      w.drive = i >= 2;
      w.handbrake = i >= 2;
      car->wheels.push_back(w);
    }
    car->SetPlayerControl(false);
    return car;
  }
};

}  // namespace stunt::test
