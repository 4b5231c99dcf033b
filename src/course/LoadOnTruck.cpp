// LoadOnTruck: loading, unloading and the wreck of traffic that runs into the loader.
#include "course/LoadOnTruck.h"

#include "course/EnteringPlayer.h"
#include "course/LinkedComponent.h"
#include "game/EndlessRunLink.h"
#include "game/FollowCameraLink.h"
#include "game/GameManager.h"
#include "game/LaneDriverLink.h"
#include "game/TrafficCarLink.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/Animation.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/TweenSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

// Swaps the player's car for a drivable truck and back again. OnTriggerEnter keeps the car in
// PlayerCar, deactivates it, shows its deck model and hands the truck over through DriveTruck.
// UnloadTruck later starts PositionSet, which waits, brings the car back, returns the truck to
// traffic and schedules Delay to reset the deck and hide the truck. The static Instance names the
// loader to unload. Apart from this cycle, OnCollisionEnter wrecks traffic that hits the loader.
STUNT_REGISTER_COMPONENT(LoadOnTruck, "LoadOnTruck")

platform::Ref<LoadOnTruck> LoadOnTruck::Instance;

namespace {

// A fresh process has no loader.
const bool g_loadOnTruckRegistered =
    platform::ProcessStatics::Register("LoadOnTruck", [] { LoadOnTruck::Instance = nullptr; });

// A null holder is accepted and logged like a missing animation, so callers can pass DeckHolder()
// unchecked.
void PlayClip(platform::GameObject* holder, const char* clip) {
  platform::Animation* animation = holder ? holder->GetComponent<platform::Animation>() : nullptr;
  if (animation) {
    animation->Play(clip);
  } else {
    platform::Log::Error("LoadOnTruck: the deck holder has no animation for ", clip, " !");
  }
}

void FollowTheNewPlayer(const platform::World& world) {
  if (FollowCameraLink* camera = FollowCameraLink::Find(world)) camera->FindTarget();
}

}  // namespace

void LoadOnTruck::Describe(platform::TypeBuilder<LoadOnTruck>& t) {
  // PositionSet schedules Delay by its name as text, so the two spellings have to stay the same.
  t.Method("UnloadTruck", &LoadOnTruck::UnloadTruck)
      .Method("PositionSet", &LoadOnTruck::PositionSet)
      .Method("Delay", &LoadOnTruck::Delay);
}

void LoadOnTruck::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Ramp", Ramp);
  v.Runtime("PlayerCar", PlayerCar);
}

void LoadOnTruck::OnCreate() {
  (void)g_loadOnTruckRegistered;
  if (!Instance) Instance = this;
}

platform::GameObject* LoadOnTruck::DeckHolder() const {
  if (transform().childCount() == 0) {
    platform::Log::Error("LoadOnTruck: ", gameObject().name(), " has no deck holder !");
    return nullptr;
  }
  return &transform().GetChild(0)->gameObject();
}

// With three models, CurrentPlayer 0 to 2 picks that child, while -1 or 3 gives null. The car
// number is read anew on each call, so it has to stay the same from loading to Delay, or a
// different model would be hidden than was shown.
platform::GameObject* LoadOnTruck::DeckModel() const {
  platform::GameObject* holder = DeckHolder();
  if (!holder) return nullptr;
  const int car = GameManager::Instance().CurrentPlayer;
  if (car < 0 || car >= holder->transform().childCount()) {
    platform::Log::Error("LoadOnTruck: the deck holds no model of car ", car, " !");
    return nullptr;
  }
  return &holder->transform().GetChild(car)->gameObject();
}

void LoadOnTruck::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject* car = EnteringPlayer(other);
  if (!car) return;

  // The run controller unloads `Instance`: with several loaders on the road it must be the one
  // that carries the car, or the car would never come back.
  Instance = this;
  PlayerCar = car;
  car->SetActive(false);
  if (platform::GameObject* model = DeckModel()) model->SetActive(true);
  PlayClip(DeckHolder(), "CarLoadAnim");

  if (auto* source = GetComponent<platform::AudioSource>()) source->Play();
  // Stays off until Delay, so the loader cannot take a car again while it is driven or unloading.
  if (auto* trigger = GetComponent<platform::BoxCollider>()) trigger->SetEnabled(false);
  // The fold starts 1.5 s after loading and takes 1 s, so the ramp is up at 2.5 s.
  if (platform::GameObject* ramp = Ramp.Get()) {
    world()
        .System<platform::TweenSystem>()
        .LocalRotate(ramp->transform(), platform::Vector3(90, 0, 0), kRampFoldSeconds)
        .SetEase(platform::Ease::Linear)
        .SetDelay(kRampFoldDelay);
  }

  DriveTruck(true);
  // By now the car is inactive and the truck carries the player tag, so the camera searches after
  // the swap is complete.
  FollowTheNewPlayer(world());
  if (EndlessRunLink* run = EndlessRunLink::Find(world())) run->LoadTruck();
}

// Works on the root of the hierarchy, not on the loader's own object. Lane driving and traffic
// behaviour are switched in opposite directions, so the two do not steer the truck together.
void LoadOnTruck::DriveTruck(bool byPlayer) {
  platform::GameObject& truck = transform().root().gameObject();
  truck.SetTag(byPlayer ? "Player" : "Untagged");
  if (auto* source = truck.GetComponent<platform::AudioSource>()) source->SetEnabled(byPlayer);
  if (!SetLinkedEnabled<LaneDriverLink>(truck, byPlayer)) {
    platform::Log::Error("LoadOnTruck: the truck ", truck.name(), " cannot be driven !");
  }
  // While the player drives it, the truck is no longer traffic.
  SetLinkedEnabled<TrafficCarLink>(truck, !byPlayer);
}

void LoadOnTruck::UnloadTruck() {
  if (platform::GameObject* ramp = Ramp.Get()) {
    world()
        .System<platform::TweenSystem>()
        .LocalRotate(ramp->transform(), platform::Vector3(0), kRampUnfoldSeconds)
        .SetEase(platform::Ease::Linear);
  }
  PlayClip(DeckHolder(), "CarUnloadAnim");
  StartRoutine(PositionSet());
}

// Counted from UnloadTruck, the car returns at 1.5 s and Delay hides the truck at 3 s.
platform::Routine LoadOnTruck::PositionSet() {
  co_await platform::Seconds(kUnloadSeconds);
  platform::GameObject* car = PlayerCar.Get();
  if (car) {
    // The car is moved before it is activated, so it reappears where the model stands on the deck.
    // Without a model it returns at the position it already had.
    if (platform::GameObject* model = DeckModel()) {
      car->transform().SetPosition(model->transform().position());
    }
    car->SetActive(true);
  } else {
    platform::Log::Error("LoadOnTruck: the loaded car is gone !");
  }
  if (platform::GameObject* holder = DeckHolder()) holder->SetActive(false);
  // The truck gives up the player tag before the camera searches again below.
  DriveTruck(false);
  platform::GameObject& truck = transform().root().gameObject();
  if (auto* body = truck.GetComponent<platform::RigidBody>()) {
    body->AddForce(truck.transform().forward() * kReleasePush, platform::ForceMode::Force);
  }
  FollowTheNewPlayer(world());
  Schedule("Delay", kHideDelay);
}

void LoadOnTruck::Delay() {
  // Undoes the loading for the next use. The holder was hidden whole by PositionSet, so it is
  // shown again and the car model switched off by itself; otherwise the truck would come back with
  // a car on its deck.
  if (auto* trigger = GetComponent<platform::BoxCollider>()) trigger->SetEnabled(true);
  if (platform::GameObject* holder = DeckHolder()) holder->SetActive(true);
  if (platform::GameObject* model = DeckModel()) model->SetActive(false);
  transform().root().gameObject().SetActive(false);
}

void LoadOnTruck::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject;
  // Searches the parents too, since the object that was hit may be a child of the traffic car.
  TrafficCarLink* traffic = other ? other->GetComponentInParent<TrafficCarLink>() : nullptr;
  if (traffic) traffic->DestroyThisVehicle();
}
