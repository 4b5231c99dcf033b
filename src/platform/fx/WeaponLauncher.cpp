// WeaponLauncher and Projectile.
#include "platform/fx/WeaponLauncher.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {

// Fires projectiles at a set rate and flies each until it hits something or its lifetime ends.
// FireDown finds the pool, shoots and schedules the next shot, and OnFrame fires those that fall
// due. Shoot gives each Projectile its pool and message, which it uses when it hits and returns.
STUNT_REGISTER_COMPONENT(WeaponLauncher, "WeaponLauncher")
STUNT_REGISTER_COMPONENT(Projectile, "Projectile")

void WeaponLauncher::Describe(TypeBuilder<WeaponLauncher>& t) {
  t.Method("FireDown", &WeaponLauncher::FireDown).Method("FireUp", &WeaponLauncher::FireUp);
}

void WeaponLauncher::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("projectile", projectile);
  v("muzzle", muzzle);
  v("fireRate", fireRate);
  v("pool", pool);
  v("hitMessage", hitMessage);
}

void WeaponLauncher::FireDown() {
  if (firing_) return;
  firing_ = true;
  pool_ = &world().System<PoolRegistry>().Get(pool);  // once per press, not per shot
  Shoot();
  nextShot_ = world().time().gameTime() + (fireRate > 0 ? 1.0 / fireRate : 0);
}

void WeaponLauncher::OnFrame() {
  if (!firing_ || fireRate <= 0) return;
  const double now = world().time().gameTime();
  // A long frame fires all shots due: at rate 4 with the next at 1.0 and now at 1.6, three leave
  // and the next is due at 1.75. The small margin absorbs rounding.
  while (now + 1e-9 >= nextShot_) {
    Shoot();
    nextShot_ += 1.0 / fireRate;
  }
}

void WeaponLauncher::Shoot() {
  if (!projectile) {
    Log::Error("WeaponLauncher on ", gameObject().name(), " has no projectile");
    // Stops OnFrame from repeating the error.
    firing_ = false;
    return;
  }
  const Transform& from = muzzle ? muzzle->transform() : transform();
  GameObject* shot = pool_->Spawn(*projectile.Get(), from.position(), from.rotation());
  Projectile* flight = shot ? shot->GetComponent<Projectile>() : nullptr;
  if (flight) flight->Launched(pool_, hitMessage);
}

void Projectile::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("speed", speed);
  v("lifetime", lifetime);
  // A signed 64-bit value holds all 32 mask bits without turning negative.
  int64_t layers = hitLayers;
  v("hitLayers", layers);
  hitLayers = static_cast<uint32_t>(layers);
}

void Projectile::OnEnable() {
  firedAt_ = world().time().gameTime();
}

void Projectile::OnPhysicsStep() {
  const float step = speed * world().time().fixedStep();
  const Vector3 from = transform().position();
  const Vector3 dir = transform().forward();
  RaycastHit hit;
  if (Physics::Raycast(from, dir, step, hitLayers, hit) && hit.collider) {
    // A collider that belongs to a rigid body passes the message to the body's object, not its
    // own.
    GameObject& target = hit.collider->attachedRigidbody()
                             ? hit.collider->attachedRigidbody()->gameObject()
                             : hit.collider->gameObject();
    if (!hitMessage_.empty()) target.SendMessage(hitMessage_);
    Return();
    return;
  }
  transform().SetPosition(from + dir * step);
  if (world().time().gameTime() - firedAt_ >= lifetime) Return();
}

void Projectile::Return() {
  // A shot that is not currently out of a pool is destroyed instead.
  if (pool_ && pool_->IsSpawned(gameObject())) {
    pool_->Despawn(gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

}  // namespace platform
