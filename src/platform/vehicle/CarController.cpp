// CarController: player and external inputs, engine, brakes and steering on a Bullet raycast
// vehicle whose wheel rays go through the engine's own ray filter.
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldAccess.h"
#include "platform/vehicle/CarInputButton.h"
#include "platform/vehicle/internal/RaycastVehicle.h"

namespace platform {
namespace {

using physics_internal::BodyProxy;
using physics_internal::FromBt;
using physics_internal::PhysicsWorld;
using physics_internal::ToBt;
using vehicle_internal::RaycastVehicle;
using vehicle_internal::WheelRaycaster;

constexpr float kTopSpeedFade = 2.0f;  // km/h over which the drive fades out

struct TouchSettings {
  TouchSteering steering = TouchSteering::Buttons;
  bool on = false;
};
TouchSettings& Touch() {
  static TouchSettings s;
  return s;
}
[[maybe_unused]] const bool g_touchReset =
    ProcessStatics::Register("CarController touch steering", [] { Touch() = TouchSettings{}; });

}  // namespace

struct CarController::Vehicle {
  PhysicsWorld* world = nullptr;
  Ref<RigidBody> rb;
  BodyProxy* body = nullptr;
  uint64_t serial = 0;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<RaycastVehicle> vehicle;
  std::vector<int> wheelOf;  // vehicle wheel index -> entry of `wheels`
  // What the wheel models were last placed from: the physics step, the chassis as Bullet
  // holds it and the car's own pose. A frame without a step (60 frames a second on 50 steps)
  // finds them all the same and leaves the models where they are.
  bool placed = false;
  uint64_t placedStep = 0;
  btTransform placedChassis;
  glm::mat4 placedPose{0};
};

const EnumInfo& DescribeEnum(TouchSteering*) {
  static const EnumInfo info{"TouchSteering", {{"Buttons", 0}, {"Tilt", 1}, {"Wheel", 2}}};
  return info;
}

STUNT_REGISTER_COMPONENT(CarController, "CarController")

CarController::CarController() = default;
CarController::~CarController() {
  DropVehicle();
}

TouchSteering CarController::touchSteering() {
  return Touch().steering;
}
void CarController::SetTouchSteering(TouchSteering mode) {
  Touch().steering = mode;
}
bool CarController::touchControls() {
  return Touch().on;
}
void CarController::SetTouchControls(bool on) {
  Touch().on = on;
}

void CarController::Describe(TypeBuilder<CarController>& t) {
  t.Method("SetPlayerControl", &CarController::SetPlayerControl)
      .Method("SetExternallyControlled", &CarController::SetExternallyControlled)
      .Method("SetTopSpeed", &CarController::SetTopSpeed)
      .Method("SetHandbrakeInput", &CarController::SetHandbrakeInput)
      .Method("Stop", &CarController::Stop);
}

void CarController::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("wheels", wheels);
  v("topSpeed", topSpeed_);
  v("motorForce", motorForce);
  v("brakeForce", brakeForce);
  v("handbrakeForce", handbrakeForce);
  v("reverseSpeed", reverseSpeed);
  v("maxSteerAngle", maxSteerAngle);
  v("highSpeedSteerAngle", highSpeedSteerAngle);
  v("steerSpeed", steerSpeed);
  v("digitalSteerRise", digitalSteerRise);
  v("digitalSteerFall", digitalSteerFall);
  v("suspensionRestLength", suspensionRestLength);
  v("suspensionStiffness", suspensionStiffness);
  v("suspensionDamping", suspensionDamping);
  v("suspensionRelaxation", suspensionRelaxation);
  v("grip", grip);
  v("handbrakeGrip", handbrakeGrip);
  v("rollInfluence", rollInfluence);
  v("rollingResistance", rollingResistance);
  v("dust", dust);
  v("dustRate", dustRate);
  v("sparks", sparks);
  v("sparksSpeed", sparksSpeed);
  v("playerControl", playerControl_);
  v("externallyControlled", externallyControlled_);
  v.Runtime("held", held_);
  v("throttleInput", throttle_);
  v("brakeInput", brake_);
  v("handbrakeInput", handbrake_);
  v("steerInput", steer_);
  // Settings read by the wheels are taken when the vehicle is built.
  DropVehicle();
}

void CarController::SetThrottleInput(float v) {
  throttle_ = std::clamp(v, -1.0f, 1.0f);
}
void CarController::SetBrakeInput(float v) {
  brake_ = std::clamp(v, -1.0f, 1.0f);
}
void CarController::SetHandbrakeInput(float v) {
  handbrake_ = std::clamp(v, 0.0f, 1.0f);
}
void CarController::SetSteerInput(float v) {
  steer_ = std::clamp(v, -1.0f, 1.0f);
}

void CarController::SetPlayerControl(bool on) {
  if (playerControl_ && !on) throttle_ = brake_ = handbrake_ = steer_ = digitalSteer_ = 0;
  playerControl_ = on;
}

void CarController::OnEnable() {}
void CarController::OnDisable() {
  DropVehicle();
}

void CarController::DropVehicle() {
  if (!vehicle_) return;
  // The body may have left the world already, taking the vehicle with it.
  BodyProxy* current = nullptr;
  if (RigidBody* rb = vehicle_->rb.Get()) current = PhysicsWorldAccess::Proxy(*rb);
  if (current && current->serial == vehicle_->serial) {
    vehicle_->world->RemoveAction(current, vehicle_->vehicle.get());
  }
  vehicle_.reset();
}

bool CarController::EnsureVehicle() {
  RigidBody* rb = GetComponent<RigidBody>();
  BodyProxy* bp = rb ? PhysicsWorldAccess::Proxy(*rb) : nullptr;
  if (bp) {
    bp->world->Flush();
    bp = PhysicsWorldAccess::Proxy(*rb);
  }
  if (vehicle_ && (!bp || bp->serial != vehicle_->serial)) DropVehicle();
  if (vehicle_) return true;
  if (!bp || !bp->inWorld) return false;
  if (wheels.empty()) {
    if (!warnedNoWheels_) Log::Error("CarController on ", gameObject().name(), " has no wheels");
    warnedNoWheels_ = true;
    return false;
  }
  auto v = std::make_unique<Vehicle>();
  v->world = bp->world;
  v->rb = rb;
  v->body = bp;
  v->serial = bp->serial;
  btRigidBody& chassis = *bp->body;
  chassis.setActivationState(DISABLE_DEACTIVATION);
  v->raycaster = std::make_unique<WheelRaycaster>(*bp->world, chassis);
  v->tuning.m_suspensionStiffness = suspensionStiffness;
  // Damping ratios scale with the stiffness as Bullet expects (ratio x 2 sqrt(stiffness)).
  const float critical = 2 * std::sqrt(std::max(suspensionStiffness, 0.0f));
  v->tuning.m_suspensionCompression = suspensionDamping * critical;
  v->tuning.m_suspensionDamping = suspensionRelaxation * critical;
  v->tuning.m_frictionSlip = grip;
  v->tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100 * 1.5f;
  // Per wheel; enough to hold four times the car's weight on landings.
  v->tuning.m_maxSuspensionForce = rb->mass() * 9.81f * 4;
  v->vehicle = std::make_unique<RaycastVehicle>(v->tuning, &chassis, v->raycaster.get());
  v->vehicle->setCoordinateSystem(0, 1, 2);
  const Transform& self = transform();
  const Vector3 com = rb->centerOfMass();
  for (size_t i = 0; i < wheels.size(); ++i) {
    GameObject* model = wheels[i].model.Get();
    if (!model) {
      Log::Error("CarController on ", gameObject().name(), ": wheel ", static_cast<int>(i),
                 " has no model");
      continue;
    }
    // The model sits at the wheel's centre at rest; the suspension hangs from above it.
    Vector3 local = self.InverseTransformPoint(model->transform().position()) * self.lossyScale();
    btVector3 connection = ToBt(local - com + Vector3(0, suspensionRestLength, 0));
    btWheelInfo& w =
        v->vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                             suspensionRestLength, wheels[i].radius, v->tuning, wheels[i].steer);
    w.m_rollInfluence = rollInfluence;
    v->wheelOf.push_back(static_cast<int>(i));
  }
  if (v->wheelOf.empty()) return false;
  bp->world->AddAction(*bp, v->vehicle.get());
  vehicle_ = std::move(v);
  return true;
}

void CarController::ReadPlayerInput() {
  const Input& in = world().input();
  auto key = [&](Key a, Key b) { return in.GetKey(a) || in.GetKey(b) ? 1.0f : 0.0f; };
  auto button = [](CarInput c) { return CarInputButton::Pressed(c) ? 1.0f : 0.0f; };
  throttle_ = std::clamp(
      std::max({in.GetAxis(Axis::Throttle), key(Key::Up, Key::W), button(CarInput::Throttle)}),
      -1.0f, 1.0f);
  brake_ = std::clamp(
      std::max({in.GetAxis(Axis::Brake), key(Key::Down, Key::S), button(CarInput::Brake)}), 0.0f,
      1.0f);
  handbrake_ =
      std::clamp(std::max({in.GetAxis(Axis::Handbrake), in.GetKey(Key::Space) ? 1.0f : 0.0f,
                           button(CarInput::Handbrake)}),
                 0.0f, 1.0f);
  float digital = key(Key::Right, Key::D) - key(Key::Left, Key::A);
  if (Touch().on && Touch().steering == TouchSteering::Buttons) {
    digital += button(CarInput::SteerRight) - button(CarInput::SteerLeft);
  }
  const float ramped =
      RampDigitalSteer(std::clamp(digital, -1.0f, 1.0f), world().time().fixedStep());
  steer_ = std::clamp(in.GetAxis(Axis::Steer) + ramped, -1.0f, 1.0f);
}

float CarController::RampDigitalSteer(float wanted, float dt) {
  // Growing away from straight goes at the rise rate; easing back, or across to the other
  // side until straight, at the faster fall rate.
  const bool growing =
      wanted != 0 && wanted * digitalSteer_ >= 0 && std::abs(wanted) > std::abs(digitalSteer_);
  const float step = (growing ? digitalSteerRise : digitalSteerFall) * dt;
  digitalSteer_ += std::clamp(wanted - digitalSteer_, -step, step);
  return digitalSteer_;
}

void CarController::OnPhysicsStep() {
  if (playerControl_ && !externallyControlled_) ReadPlayerInput();
  if (!EnsureVehicle()) return;
  btRaycastVehicle& car = *vehicle_->vehicle;
  btRigidBody& chassis = *vehicle_->body->body;
  const float dt = world().time().fixedStep();
  vehicle_->raycaster->mask = vehicle_->world->CollisionMask(gameObject().layer());

  // A held car keeps its inputs for later but stands braked on every wheel now.
  const float throttleIn = held_ ? 0 : throttle_;
  const float brakeIn = held_ ? 0 : brake_;
  const float handbrakeIn = held_ ? 0 : handbrake_;
  const float steerIn = held_ ? 0 : steer_;

  const float kmh = forwardSpeed();
  const float speedShare = topSpeed_ > 0 ? std::clamp(std::abs(kmh) / topSpeed_, 0.0f, 1.0f) : 1;
  const float limit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
  const float wanted = steerIn * limit;
  const float stepAngle = steerSpeed * dt;
  currentSteer_ += std::clamp(wanted - currentSteer_, -stepAngle, stepAngle);

  // Throttle forward; brake (or negative throttle) slows, then reverses once nearly stopped.
  float drive = 0, brake = 0;
  const float back = std::max(brakeIn, -throttleIn);
  if (throttleIn > 0 && kmh > -1) {
    drive = throttleIn * motorForce * std::clamp((topSpeed_ - kmh) / kTopSpeedFade, 0.0f, 1.0f);
  } else if (throttleIn > 0) {
    brake = throttleIn * brakeForce;  // rolling backwards: brake first
  }
  if (back > 0) {
    if (kmh > 1) {
      brake = std::max(brake, back * brakeForce);
    } else {
      drive =
          -back * motorForce * 0.5f * std::clamp((reverseSpeed + kmh) / kTopSpeedFade, 0.0f, 1.0f);
    }
  }
  if (held_) brake = handbrakeForce;
  int driven = 0;
  for (int idx : vehicle_->wheelOf) driven += wheels[size_t(idx)].drive ? 1 : 0;
  for (int i = 0; i < car.getNumWheels(); ++i) {
    const CarWheel& w = wheels[size_t(vehicle_->wheelOf[size_t(i)])];
    car.applyEngineForce(w.drive && driven > 0 ? drive / driven : 0, i);
    // Bullet's brake is an impulse per step; rolling resistance slows a coasting car.
    float wheelBrake = std::max(brake, drive == 0 ? rollingResistance : 0.0f);
    btWheelInfo& info = car.getWheelInfo(i);
    info.m_frictionSlip = grip;
    if (w.handbrake && handbrakeIn > 0) {
      wheelBrake = std::max(wheelBrake, handbrakeIn * handbrakeForce);
      info.m_frictionSlip = grip * (1 - (1 - handbrakeGrip) * handbrakeIn);
      car.applyEngineForce(0, i);
    }
    car.setBrake(wheelBrake, i);
    car.setSteeringValue(w.steer ? glm::radians(currentSteer_) : 0, i);
  }
  if (drive != 0 || throttleIn != 0 || steerIn != 0) chassis.activate(true);
  stepped_ = true;
}

void CarController::OnFrame() {
  if (!vehicle_) return;
  btRaycastVehicle& car = *vehicle_->vehicle;
  // Placing the wheel models clears Bullet's contact flags: count them first.
  if (stepped_) {
    onGround_ = 0;
    for (int i = 0; i < car.getNumWheels(); ++i) {
      if (car.getWheelInfo(i).m_raycastInfo.m_isInContact) ++onGround_;
    }
    stepped_ = false;
  }
  if (ParticleSystem* d = dust.Get()) {
    // Tyres throw up dust when they slide: sideways, or locked by the handbrake.
    const RigidBody* rb = GetComponent<RigidBody>();
    const Vector3 v = rb ? rb->velocity() : Vector3(0);
    float slide = std::abs(glm::dot(v, transform().right()));
    if (handbrake_ > 0 && !held_) slide += handbrake_ * glm::length(v) * 0.5f;
    d->emissionRate = onGround_ > 0 ? dustRate * std::clamp(slide / 8, 0.0f, 1.0f) : 0;
  }
  PlaceWheels();
}

void CarController::PlaceWheels() {
  Vehicle& v = *vehicle_;
  btRaycastVehicle& car = *v.vehicle;
  const uint64_t step = v.world->stepCount();
  const btTransform& chassis = v.body->body->getWorldTransform();
  const glm::mat4 pose = transform().localToWorld();
  if (v.placed && v.placedStep == step && v.placedChassis == chassis && v.placedPose == pose) {
    return;
  }
  v.placed = true;
  v.placedStep = step;
  v.placedChassis = chassis;
  v.placedPose = pose;
  // The wheel sits where its suspension holds it; its model turns about the car's own axes, so
  // that it rolls about its axle and steers about the car's up axis whichever way Bullet builds
  // its wheel basis.
  const Quaternion body = transform().rotation();
  for (int i = 0; i < car.getNumWheels(); ++i) {
    CarWheel& wheel = wheels[size_t(vehicle_->wheelOf[size_t(i)])];
    car.updateWheelTransform(i, true);
    const btWheelInfo& info = car.getWheelInfo(i);
    // Bullet's roll angle grows while the wheel rolls forwards.
    wheel.spin = std::fmod(glm::degrees(info.m_rotation), 360.0f);
    if (wheel.spin < 0) wheel.spin += 360;
    wheel.steerAngle = wheel.steer ? currentSteer_ : 0;
    GameObject* model = wheel.model.Get();
    if (!model) continue;
    const Quaternion turn = glm::angleAxis(glm::radians(wheel.steerAngle), Vector3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(wheel.spin), Vector3(1, 0, 0));
    model->transform().SetPositionAndRotation(FromBt(info.m_worldTransform.getOrigin()),
                                              body * turn);
  }
}

void CarController::OnCollisionEnter(const Collision& collision) {
  ParticleSystem* s = sparks.Get();
  const float hit = glm::length(collision.relativeVelocity);
  if (!s || hit < sparksSpeed || collision.contacts.empty()) return;
  // A shower at the first contact, the bigger the harder the hit.
  s->transform().SetPosition(collision.contacts.front().point);
  s->Emit(std::min(60, static_cast<int>(hit * 2)));
}

float CarController::speed() const {
  const RigidBody* rb = GetComponent<RigidBody>();
  return rb ? glm::length(rb->velocity()) * math::kToKmh : 0;
}

float CarController::forwardSpeed() const {
  const RigidBody* rb = GetComponent<RigidBody>();
  return rb ? glm::dot(rb->velocity(), transform().forward()) * math::kToKmh : 0;
}

int CarController::wheelsOnGround() const {
  return vehicle_ ? onGround_ : 0;
}

void CarController::Teleport(const Vector3& position, const Quaternion& rotation) {
  transform().SetPositionAndRotation(position, rotation);
  Stop();
  if (vehicle_) {
    vehicle_->vehicle->resetSuspension();
    vehicle_->placed = false;
  }
}

void CarController::Stop() {
  if (RigidBody* rb = GetComponent<RigidBody>()) {
    rb->SetVelocity(Vector3(0));
    rb->SetAngularVelocity(Vector3(0));
  }
}

}  // namespace platform
