// ContactTracker: pairs of this step against the last one, and the callbacks they cause.
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldAccess.h"

namespace platform::physics_internal {
namespace {

Vector3 VelocityOf(const ColliderProxy* cp) {
  if (!cp->owner || !cp->owner->body) return Vector3(0);
  return FromBt(cp->owner->preVelocity);
}

}  // namespace

void ContactTracker::AddPoint(Pair& pair, const btManifoldPoint& pt, bool aIsBody0) {
  // Bullet's normal points from body 1 towards body 0.
  btVector3 n = aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
  Vector3 point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5));
  float sep = pt.getDistance();
  Collider* ca = pair.a->collider;
  Collider* cb = pair.b->collider;
  seenByA_.push_back({point, FromBt(n), sep, ca, cb});
  seenByB_.push_back({point, -FromBt(n), sep, cb, ca});
  ++pair.contactCount;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  seenByA_.clear();
  seenByB_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderProxy* c0 = PhysicsWorld::ColliderOf(m->getBody0(), first.m_index0);
    ColliderProxy* c1 = PhysicsWorld::ColliderOf(m->getBody1(), first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    Pair pair;
    pair.trigger = c0->trigger || c1->trigger;
    // Pairs go out in the order the colliders entered the world: handle ids come from a
    // free list that any object made or destroyed elsewhere reshuffles, and the callbacks'
    // order must not change with a purely visual component.
    const bool aIsBody0 = c0->serial < c1->serial;
    pair.a = aIsBody0 ? c0 : c1;
    pair.b = aIsBody0 ? c1 : c0;
    pair.keyA = pair.a->serial;
    pair.keyB = pair.b->serial;
    pair.ha = pair.a->collider->handle();
    pair.hb = pair.b->collider->handle();
    pair.serialA = pair.a->serial;
    pair.serialB = pair.b->serial;
    pair.firstContact = static_cast<uint32_t>(seenByA_.size());
    if (pair.trigger) {
      // A trigger counts only what overlaps it, and its callbacks carry no points.
      for (int j = 0; j < points && pair.contactCount == 0; ++j) {
        if (m->getContactPoint(j).getDistance() <= 0) pair.contactCount = 1;
      }
    } else {
      // Solids count every point Bullet keeps.
      for (int j = 0; j < points; ++j) AddPoint(pair, m->getContactPoint(j), aIsBody0);
    }
    if (pair.contactCount == 0) continue;
    pair.relativeVelocity = VelocityOf(pair.a) - VelocityOf(pair.b);
    current_.push_back(pair);
  }
  std::sort(current_.begin(), current_.end(), Less);
  // Several manifolds of one collider pair (a compound child against a mesh) make one pair.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) {
                               return x.keyA == y.keyA && x.keyB == y.keyB;
                             }),
                 current_.end());
}

void ContactTracker::Deliver() {
  events_.clear();
  size_t i = 0, j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && Less(current_[i], previous_[j]))) {
      events_.push_back({Phase::Enter, current_[i++]});
    } else if (i == current_.size() || Less(previous_[j], current_[i])) {
      Event e{Phase::Exit, previous_[j++]};
      e.pair.contactCount = 0;
      events_.push_back(e);
    } else {
      events_.push_back({Phase::Stay, current_[i++]});
      ++j;
    }
  }
  previous_.swap(current_);
  // Index loop: Forget may shrink previous_, but events_ stays as it is.
  for (size_t k = 0; k < events_.size(); ++k) Send(events_[k]);
}

void ContactTracker::Forget(const ColliderProxy* cp) {
  auto gone = [cp](const Pair& p) { return p.a == cp || p.b == cp; };
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), gone), previous_.end());
  current_.erase(std::remove_if(current_.begin(), current_.end(), gone), current_.end());
}

Collider* ContactTracker::Live(Handle h, const ColliderProxy* proxy, uint64_t serial) {
  auto* c = static_cast<Collider*>(Object::Resolve(h));
  if (!c) return nullptr;
  ColliderProxy* now = PhysicsWorldAccess::Proxy(*c);
  if (now != proxy || now->serial != serial) return nullptr;
  return c;
}

void ContactTracker::Send(const Event& e) {
  const Pair& p = e.pair;
  // Only a handler can destroy or rebuild a collider: both are looked at again only after one
  // ran.
  bool handled = true;
  auto bothLive = [&] {
    if (!handled) return true;
    handled = false;
    return Live(p.ha, p.a, p.serialA) && Live(p.hb, p.b, p.serialB);
  };
  if (!bothLive()) return;
  const uint32_t bit = p.trigger ? kUsesTriggers : kUsesCollisions;

  // Receivers of one side: the collider's object, then its rigid body's object if another.
  for (int side = 0; side < 2; ++side) {
    if (!bothLive()) return;
    ColliderProxy* self = side == 0 ? p.a : p.b;
    ColliderProxy* other = side == 0 ? p.b : p.a;
    Handle receivers[2] = {self->object->handle(), {}};
    if (self->owner && self->owner->object != self->object) {
      receivers[1] = self->owner->object->handle();
    }
    Collider& otherCollider = *other->collider;
    Collision collision;
    if (!p.trigger) {
      collision.collider = &otherCollider;
      collision.rigidbody = other->owner ? other->owner->rb : nullptr;
      collision.gameObject = other->owner ? other->owner->object : other->object;
      collision.relativeVelocity = side == 0 ? p.relativeVelocity : -p.relativeVelocity;
      const auto& seen = side == 0 ? seenByA_ : seenByB_;
      if (p.contactCount > 0) {
        collision.contacts =
            std::span<const ContactPoint>(seen.data() + p.firstContact, p.contactCount);
      }
    }
    for (Handle h : receivers) {
      auto* go = static_cast<GameObject*>(Object::Resolve(h));
      if (!go) continue;
      // Index loop: a handler may add components.
      for (size_t k = 0; k < go->components().size(); ++k) {
        if (!bothLive()) return;
        Component* c = go->components()[k].get();
        if (!(c->callbacks() & bit) || !c->isActiveAndEnabled()) continue;
        handled = true;
        if (p.trigger) {
          switch (e.phase) {
            case Phase::Enter:
              c->OnTriggerEnter(otherCollider);
              break;
            case Phase::Stay:
              c->OnTriggerStay(otherCollider);
              break;
            case Phase::Exit:
              c->OnTriggerExit(otherCollider);
              break;
          }
        } else {
          switch (e.phase) {
            case Phase::Enter:
              c->OnCollisionEnter(collision);
              break;
            case Phase::Stay:
              c->OnCollisionStay(collision);
              break;
            case Phase::Exit:
              c->OnCollisionExit(collision);
              break;
          }
        }
      }
    }
  }
}

}  // namespace platform::physics_internal
