// HR_TrafficCar: one car of the endless traffic. Placed by the pool, it keeps to its lane with
// the same lane-keeping pushes as the player's car, slows for what its sensing volume ahead
// finds (a stop at 10 m), now and then moves to a free neighbouring lane, blinks its lights,
// and reacts to hits: shoved after a rear hit, pushed one lane over after a side hit, wrecked
// when there is no lane to go to or the booster is on. A wreck is restored 3 s later.
#pragma once

#include <vector>

#include "endless/CollisionDirection.h"
#include "game/TrafficCarLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"

class HR_TrafficPooling;

enum class ChangingLines { Straight = 0, Right = 1, Left = 2 };
const platform::EnumInfo& DescribeEnum(ChangingLines*);
enum class SignalsOn { Off = 0, Right = 1, Left = 2, All = 3 };
const platform::EnumInfo& DescribeEnum(SignalsOn*);

class HR_TrafficCar : public platform::Component, public TrafficCarLink {
  STUNT_COMPONENT(HR_TrafficCar, platform::Component)

 public:
  /// Free road at which the car runs at full speed is this plus kStopDistance (m).
  static constexpr float kClearDistance = 50;
  static constexpr float kStopDistance = 10;
  /// A lane is safe to move to when no car on it is nearer along z (m).
  static constexpr float kSafeLaneGap = 50;

  static void Describe(platform::TypeBuilder<HR_TrafficCar>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  void OnReAligned();
  /// `backForceDir` 1 shoves the car towards -x, anything else towards +x.
  void OnCollisionWithPlayer(const platform::Collision& collisionInfo, float hitForce,
                             CollisionDirection colDir, int backForceDir);
  void OnCollisionWithTraffic(CollisionDirection colDir);
  void DestroyThisVehicle() override;
  void OnDestroyCar();
  bool IsSafeToChangeLanes(int laneIndex);
  void ChangeLines();
  void SpeedUp();
  void ResetHit();
  void ResetDestroyed();
  void OnChangeLane(bool isLeft);
  void EndChangeLane() { sideAcc = backupSideAcc; }

  HR_TrafficPooling* Pool();

  platform::Ref<platform::RigidBody> rigid;
  /// The traffic layer: what the sensing volume reacts to.
  int layer = 10;
  bool immobilized = false;
  platform::Ref<platform::BoxCollider> bodyCollider;
  platform::Ref<platform::BoxCollider> triggerCollider;
  bool canChangeLanes = true;
  ChangingLines changingLines = ChangingLines::Straight;
  int currentLine = 0;
  /// Top speeds (km/h): of this placement, and the base drawn from.
  float maximumSpeed = 10;
  float _maximumSpeed = 10;
  float desiredSpeed = 0;
  /// Metres to what the sensing volume found; 50 means the road is clear.
  float distance = 50;
  std::vector<platform::Ref<platform::GameObject>> wheelModels;
  float wheelRotation = 0;
  std::vector<platform::Ref<platform::Light>> headLights;
  std::vector<platform::Ref<platform::Light>> brakeLights;
  std::vector<platform::Ref<platform::Light>> signalLights;
  bool headlightsOn = false;
  bool brakingOn = false;
  SignalsOn signalsOn = SignalsOn::Off;
  float signalTimer = 0;
  float spawnProtection = 0;
  platform::AudioClipRef engineSound;
  platform::Ref<platform::AudioSource> engineSoundSource;
  float defaultPositionY = 0;
  platform::TemplateRef DestroyCar;
  platform::Ref<platform::GameObject> _Destroyercar;
  bool isHit = false;
  float hitForce = 0;
  bool destroyed = false;
  bool isChangingLaneCollision = false;
  float laneDelta = 0.5f;
  float laneDelta2 = 0.1f;
  float sideAcc = 180;
  float sideAcc2 = 40;
  float grip = 16;
  int forwardDirectionOnLane = 1;
  float rotCoeff = 0.01f;
  float backupSideAcc = -1;
  float backCollisionTime = -1;
  float changeLaneTime = -1;

 private:
  void Freeze();
  /// The layer of the sensing volumes, named on first use; it meets the traffic layer alone.
  int SensingLayer() const;
  void Lights(float dt);
  void LaneKeeping(float dt);
  void StepRecovery(float& timer, float dt);
  /// A rear hit shoves the car sideways (towards `sideSign` x) and forward; a side hit pushes
  /// it a lane over.
  void React(CollisionDirection colDir, float sideSign, float forwardImpulse);
  /// Pushed one lane to the side, or wrecked past the road's edge.
  void PushAside(bool toLeft);

  platform::Ref<HR_TrafficPooling> pool_;
  std::vector<HR_TrafficCar*> laneCars_;
};
