// WeaponLauncher and Projectile.
#include "platform/fx/WeaponLauncher.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {
namespace {
constexpr const char* kPoolName = "Projectiles";
}  // namespace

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
}

void WeaponLauncher::OnCreate() {
  pool_ = &world().System<PoolRegistry>().Get(kPoolName);
}

void WeaponLauncher::FireDown() {
  if (firing_) return;
  firing_ = true;
  Shoot();
  nextShot_ = world().time().gameTime() + (fireRate > 0 ? 1.0 / fireRate : 0);
}

void WeaponLauncher::OnFrame() {
  if (!firing_ || fireRate <= 0) return;
  const double now = world().time().gameTime();
  while (now + 1e-9 >= nextShot_) {
    Shoot();
    nextShot_ += 1.0 / fireRate;
  }
}

void WeaponLauncher::Shoot() {
  if (!projectile) {
    Log::Error("WeaponLauncher on ", gameObject().name(), " has no projectile");
    firing_ = false;
    return;
  }
  const Transform& from = muzzle ? muzzle->transform() : transform();
  pool_->Spawn(*projectile.Get(), from.position(), from.rotation());
}

void Projectile::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("speed", speed);
  v("lifetime", lifetime);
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
    GameObject& target = hit.collider->attachedRigidbody()
                             ? hit.collider->attachedRigidbody()->gameObject()
                             : hit.collider->gameObject();
    target.SendMessage("OnDestroyCar");
    Return();
    return;
  }
  transform().SetPosition(from + dir * step);
  if (world().time().gameTime() - firedAt_ >= lifetime) Return();
}

void Projectile::Return() {
  Pool* pool = world().System<PoolRegistry>().Find(kPoolName);
  if (pool && pool->IsSpawned(gameObject())) {
    pool->Despawn(gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

}  // namespace platform
