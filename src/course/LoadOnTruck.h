// LoadOnTruck: the loader truck of the endless traffic. The player drives up its ramp into its
// trigger: the car disappears into the truck, a model of the same car shows on the deck, the ramp
// folds up and the player steers the truck until the run controller's booster time runs out.
// Then the ramp folds down, the car rolls off the deck and takes over again, and the emptied
// truck is pushed forward and hidden, ready to be spawned again. Traffic that runs into a loader
// is wrecked.
//
// Its object's first child is the deck holder (clips "CarLoadAnim" and "CarUnloadAnim"; one car
// model per car of the game, child k for car k); the object carries the loading trigger (its
// first box collider) and an audio source. The truck's root carries an audio source, the
// lane-driving component, the traffic-car component and a rigid body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class LoadOnTruck : public platform::Component {
  STUNT_COMPONENT(LoadOnTruck, platform::Component)

 public:
  /// The loader the run controller unloads: the one that took the car last, else the first one
  /// created that is still alive.
  static platform::Ref<LoadOnTruck> Instance;

  /// The ramp folds up this long after the car is loaded, over `kRampFoldSeconds` (s).
  static constexpr float kRampFoldDelay = 1.5f;
  static constexpr float kRampFoldSeconds = 1;
  static constexpr float kRampUnfoldSeconds = 0.5f;
  /// The car rolls off the deck this long after the unloading starts; the truck is hidden this
  /// long after that (s).
  static constexpr float kUnloadSeconds = 1.5f;
  static constexpr float kHideDelay = 1.5f;
  /// The push that sends the emptied truck on (a force applied once, N).
  static constexpr float kReleasePush = 3000000;

  static void Describe(platform::TypeBuilder<LoadOnTruck>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `Instance` when none is alive.
  void OnCreate() override;
  /// Loads the player's car.
  void OnTriggerEnter(platform::Collider& other) override;
  /// Wrecks a traffic car that runs into the loader.
  void OnCollisionEnter(const platform::Collision& collision) override;

  /// Folds the ramp down and lets the car roll off the deck.
  void UnloadTruck();
  /// The unloading: 1.5 s later the car is back and the truck released.
  platform::Routine PositionSet();
  /// The emptied truck is hidden and ready again.
  void Delay();

  /// The ramp, turned about its local X axis: 0 degrees down, 90 folded up.
  platform::Ref<platform::GameObject> Ramp;
  /// The player's car while it is loaded.
  platform::Ref<platform::GameObject> PlayerCar;

 private:
  platform::GameObject* DeckHolder() const;
  /// The deck model of the current car, or null (with a log line).
  platform::GameObject* DeckModel() const;
  /// Hands the truck to the player, or back to the traffic.
  void DriveTruck(bool byPlayer);
};
