// Physics: the static queries and settings, forwarded to the current world's physics.
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {
namespace {

using physics_internal::PhysicsWorld;

// Static front door to the physics of whichever world is current. Each call looks the engine up
// afresh through this helper, so nothing is cached between worlds; with no world it logs an error
// and the caller falls back to a neutral result such as false, 0 or -1. The ray functions all end
// in CastRay, and both overlap forms share one engine call.
PhysicsWorld* Engine() {
  World* w = World::Current();
  if (!w) {
    Log::Error("Physics was used with no world");
    return nullptr;
  }
  return &w->System<PhysicsSystem>().engine();
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer <= 31;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
  // The last argument is what separates this from RaycastForDrawing, which passes false and always
  // ignores triggers.
  return CastRay(origin, direction, maxDistance, layerMask, hit, triggers, true);
}

bool Physics::RaycastForDrawing(const Vector3& origin, const Vector3& direction, float maxDistance,
                                uint32_t layerMask, RaycastHit& hit) {
  return CastRay(origin, direction, maxDistance, layerMask, hit, QueryTriggers::Ignore, false);
}

bool Physics::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers, bool prepare) {
  PhysicsWorld* e = Engine();
  const float len = glm::length(direction);
  // Rejects a direction too short to normalise before it is divided by. Writing the distance test
  // as a negation also turns away NaN, which a plain <= 0 would let through.
  if (!e || len < 1e-9f || !(maxDistance > 0)) return false;
  // Bullet needs a finite segment; beyond 100 km nothing of a course is left.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  const Vector3 dir = direction / len;
  physics_internal::RayResult r;
  if (!e->RayClosest(physics_internal::ToBt(origin), physics_internal::ToBt(origin + dir * reach),
                     layerMask, triggers == QueryTriggers::Collide, nullptr, r, prepare)) {
    return false;
  }
  hit.collider = r.collider->collider;
  hit.point = physics_internal::FromBt(r.point);
  hit.normal = physics_internal::FromBt(r.normal);
  // The fraction runs along the segment of length reach, not along the caller's direction vector.
  // With maxDistance 50 and a fraction of 0.2 the distance is 10. On a miss hit is left as the
  // caller passed it.
  hit.distance = r.fraction * reach;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask, QueryTriggers triggers) {
  // Cleared before the engine lookup, so a call with no world leaves an empty list rather than the
  // results of an earlier query.
  out.clear();
  PhysicsWorld* e = Engine();
  if (!e) return 0;
  return e->OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::Collide, out);
}

Vector3 Physics::gravity() {
  PhysicsWorld* e = Engine();
  return e ? e->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
  if (PhysicsWorld* e = Engine()) e->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The engine stores whether two layers collide, the opposite of ignoring, hence the negation
  // here and in GetIgnoreLayerCollision.
  if (PhysicsWorld* e = Engine()) e->SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* e = Engine();
  // An out-of-range layer reads as not ignored, the same answer as for a pair that collides.
  if (!e || !ValidLayer(a) || !ValidLayer(b)) return false;
  return !e->LayersCollide(a, b);
}

void Physics::SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    Log::Error("Layer ", layer, " cannot be named '", name, "': layers are 0..31");
    return;
  }
  if (PhysicsWorld* e = Engine()) e->layerNames()[static_cast<size_t>(layer)] = std::move(name);
}

int Physics::NameToLayer(std::string_view name) {
  PhysicsWorld* e = Engine();
  // An empty name is refused up front, since it would otherwise match the first layer that has no
  // name. When several layers share a name, the lowest number wins.
  if (!e || name.empty()) return -1;
  for (size_t i = 0; i < 32; ++i) {
    if (e->layerNames()[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Physics::LayerToName(int layer) {
  PhysicsWorld* e = Engine();
  if (!e || !ValidLayer(layer)) return "";
  return e->layerNames()[static_cast<size_t>(layer)];
}

uint32_t Physics::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Error("No layer named '", n, "'");
      continue;
    }
    // Layers 0 and 2 give 1 | 4 = 5. The unsigned 1u keeps the shift well defined for layer 31.
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace platform
