// Player: the player's car on a course of the level scenes. It reacts to what the car drives
// through — coins and pickups, camera changes, save points that move its restart pose, crash
// zones that spend a life, the start line that starts the level timer and the finish line that
// takes the car out of the player's hands and, 2.9 s later, reports the course done. With no
// lives left a crash offers a revive by video (at most two per run), then ends the level as
// lost. Every frame it drives the nitro effect and the view camera's field of view while the
// boost is on. While the revive offer waits the car is held still; a car that has not moved
// for a few seconds while the player tries to drive it (or lies on its roof, or hangs with its
// wheels in the air) counts as a crash, so no place on a course is a trap.
#pragma once

#include <vector>

#include "game/PlayerLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"

namespace platform {
class ChaseCamera;
}
class LevelManager;

class Player : public platform::Component, public PlayerLink {
  STUNT_COMPONENT(Player, platform::Component)

 public:
  /// The car component created last; null once its scene is gone.
  static platform::Ref<Player> instance;
  /// Revives granted by rewarded video in this run (the revive offer adds them); 0 again at
  /// game over. With more than one, spending the last life ends the run at once.
  static int RevivalPanneloption;

  /// The boost pushes the car only when it is at most this fast (m/s), and the view camera
  /// widens towards this field of view (degrees): the boost button, then the second boost.
  static constexpr float kBoostPushBelow = 40;
  static constexpr float kBoostFieldOfView = 110;
  static constexpr float kBoastPushBelow = 50;
  static constexpr float kBoastFieldOfView = 120;
  /// A car that stays within this distance (m) for this long (s of game time) while its
  /// controls are on and it is driven, tipped or hung counts as crashed.
  static constexpr float kStuckDistance = 1;
  static constexpr float kStuckSeconds = 4;

  static void Describe(platform::TypeBuilder<Player>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `instance`.
  void OnCreate() override;
  /// Takes the car controller, the rigid body and the view camera; the spawn pose becomes
  /// the restart pose.
  void OnStart() override;
  /// The boost effects.
  void OnFrame() override;
  /// The course's trigger volumes, by tag.
  void OnTriggerEnter(platform::Collider& other) override;

  /// Spends a life and puts the car back at its restart pose; with none left, offers a revive
  /// or ends the run. The "Crash" trigger and the reset button.
  void Reset() override;
  /// Puts the car back at its restart pose without spending a life (a granted revive).
  void ResetRevive();
  /// Ends the run as lost (reason 0).
  void GameOver();
  /// The car is held still while the revive offer waits.
  bool held() const { return held_; }

  // Scheduled steps.
  /// Hides the four pickup and save-point messages.
  void Delay();
  /// Ends the course camera's slow motion.
  void CamDelay();
  /// The celebration after the finish line.
  void Sparkle();
  /// Reports the course done.
  void TaskComp();
  /// Ends the second boost.
  void Delay2();

  // Scene references.
  /// The chase-camera rig; its camera component follows this car.
  platform::Ref<platform::GameObject> VehicleCam;
  /// Nitro flames, one per value of the preference "SelectedBooster" (0 to 5).
  std::vector<platform::Ref<platform::GameObject>> NitroParticle;
  /// Speed given along the car's forward axis when a boost starts while the car is slow (m/s).
  float velocityPushFloat = 45;

  // Taken when play starts.
  /// The view camera: the first child of the first child of `VehicleCam`.
  platform::Ref<platform::Camera> Playercam;
  platform::Ref<platform::RigidBody> _rb;
  platform::Ref<platform::CarController> rcc;

  // Run state.
  /// The nitro effect is shown.
  bool boolparticle = false;
  /// The second boost is on; nothing in the game switches it on yet.
  bool boast = false;
  /// The course camera a "ChangeCamera" trigger switched on.
  platform::Ref<platform::GameObject> ScndCam;
  /// Restart pose.
  platform::Vector3 Saveposition{0, 0, 0};
  platform::Quaternion Saverotation{1, 0, 0, 0};

 private:
  /// Holds the car still (no motion, no driving) or lets it go again.
  void Hold(bool on);
  /// Counts the time the car has not moved while driven; a stuck car is reset as a crash.
  void WatchForStuck(float dt);
  /// The player is driving: the steering layout is on screen and the level is under way.
  bool ControlsOn(const LevelManager& level) const;
  /// One boost of the per-frame effects: pushes a slow car once when it starts, then widens
  /// the view.
  void Boost(float pushBelow, float fieldOfView, float dt);
  /// Shows or hides the nitro effect of the equipped booster.
  void ShowNitro(bool on);
  /// Back to the restart pose, at rest, with the chase camera on this car.
  void PutBack();
  /// Shows one of the four messages and hides the other three.
  void ShowMessage(LevelManager& level, int message);
  void Vibrate();
  platform::ChaseCamera* VehicleCamera() const;

  void OnCoin(LevelManager& level, platform::GameObject& coin);
  void OnMagnet(LevelManager& level, platform::GameObject& pickup);
  void OnGiftBox(LevelManager& level, platform::GameObject& pickup);
  void OnNitro(LevelManager& level, platform::GameObject& pickup);
  void OnChangeCamera(platform::GameObject& trigger);
  void OnFinish(LevelManager& level);
  void OnSavePoint(LevelManager& level, platform::GameObject& point);

  bool held_ = false;
  bool heldPlayerControl_ = true;
  /// Where the car was when the stuck watch last saw it move, and the time since then.
  platform::Vector3 stuckAnchor_{0, 0, 0};
  float stuckTime_ = 0;
};
