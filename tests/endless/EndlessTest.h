// EndlessTest: the real "Endless Mode" scene with car 0 placed, a live save record and a fresh
// process before and after; helpers to press the lane controls, hit traffic and start the run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerTest.h"
#include "endless/GameplayController.h"
#include "endless/HR_TrafficCar.h"
#include "endless/LaneManager.h"
#include "endless/PlayerControl.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"

namespace stunt::test {

class EndlessTest : public CareerTest {
 protected:
  EndlessTest() : CareerTest(STUNT_CONTENT_DIR) {
    save().ModeNo = 4;
    world->LoadScene("Endless Mode");
    Frames(2);
    run = GameplayController::Instance.Get();
    lanes = LaneManager::Instance.Get();
    car = run ? run->player.Get() : nullptr;
    control = car ? car->GetComponent<PlayerControl>() : nullptr;
  }

  void SetUp() override {
    ASSERT_NE(run, nullptr);
    ASSERT_NE(lanes, nullptr);
    ASSERT_NE(control, nullptr);
  }

  void Key(platform::Key key, bool down) { world->input().ReportKey(key, down); }

  /// The GO! button of the start panel.
  void StartRun() { run->GameStart(); }

  /// The first pooled traffic car (the pool is shown and built for it).
  HR_TrafficCar& Traffic() {
    platform::GameObject* spawner = world->FindByPath("/TrafficSpawner");
    if (!spawner->activeSelf()) spawner->SetActive(true);
    Frames(1);
    return *FindFirstTraffic();
  }
  HR_TrafficCar* FindFirstTraffic() const { return world->FindAll<HR_TrafficCar>(true).front(); }

  /// The car's body touches `traffic` with the contact normal `normal` (pointing at the car).
  void Touch(HR_TrafficCar& traffic, platform::Vector3 normal) {
    platform::ContactPoint contact;
    contact.normal = normal;
    contact.point = car->transform().position();
    contact.otherCollider = traffic.bodyCollider.Get();
    platform::Collision collision;
    collision.collider = traffic.bodyCollider.Get();
    collision.gameObject = &traffic.gameObject();
    collision.contacts = std::span<const platform::ContactPoint>(&contact, 1);
    control->OnCollisionEnter(collision);
  }

  bool Sent(const std::string& event) const {
    for (const auto& e : services->analytics.Events()) {
      if (e.name == event) return true;
    }
    return false;
  }

  std::string Label(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Text* text = o ? o->GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  GameplayController* run = nullptr;
  LaneManager* lanes = nullptr;
  platform::GameObject* car = nullptr;
  PlayerControl* control = nullptr;
};

}  // namespace stunt::test
