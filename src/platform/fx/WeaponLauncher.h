// WeaponLauncher: fires projectile templates forward from a muzzle while the fire button is
// held (FireDown / FireUp), at a rate, from a named pool. Each projectile flies straight and
// sends the launcher's hit message to the object it hits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {

class Pool;

class WeaponLauncher : public Component {
  STUNT_COMPONENT(WeaponLauncher, Component)

 public:
  static void Describe(TypeBuilder<WeaponLauncher>& t);
  void Reflect(FieldVisitor& v) override;
  void OnDisable() override { firing_ = false; }
  void OnFrame() override;

  /// Starts firing: one shot at once, then one every 1/fireRate seconds.
  void FireDown();
  void FireUp() { firing_ = false; }
  bool firing() const { return firing_; }

  /// The projectile to fire (it should carry a Projectile component).
  TemplateRef projectile;
  /// Where shots leave and which way they fly; this object when unset.
  Ref<GameObject> muzzle;
  /// Shots per second.
  float fireRate = 4;
  /// The pool the shots come from and go back to.
  std::string pool = "Projectiles";
  /// Message sent by name to the object a shot hits; none when empty.
  std::string hitMessage;

 private:
  void Shoot();

  Pool* pool_ = nullptr;  // the pool named by `pool`, found when firing starts
  bool firing_ = false;
  double nextShot_ = 0;
};

/// A shot in flight: moves `speed` m/s along its forward axis each physics step and sweeps a
/// ray over the distance, so it cannot pass through a thin target; on a hit it sends its
/// launcher's hit message to the object hit and goes back to its launcher's pool. It also goes
/// back after `lifetime` seconds.
class Projectile : public Component {
  STUNT_COMPONENT(Projectile, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnPhysicsStep() override;

  /// Metres per second.
  float speed = 80;
  /// Seconds before an unspent shot returns.
  float lifetime = 2;
  /// Layers the shot can hit; all but the player's car layer (8), which fires it. Trigger
  /// volumes never stop a shot.
  uint32_t hitLayers = ~(1u << 8);

  /// Set by the launcher that fires it.
  void Launched(Pool* from, const std::string& message) {
    pool_ = from;
    hitMessage_ = message;  // a pooled shot keeps its buffer: no allocation per shot
  }

 private:
  void Return();
  double firedAt_ = 0;
  Pool* pool_ = nullptr;  // null: not from a pool, destroyed when spent
  std::string hitMessage_;
};

}  // namespace platform
