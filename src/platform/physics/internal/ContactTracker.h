// ContactTracker: turns the touching pairs Bullet found in a step into trigger and collision
// Enter / Stay / Exit callbacks, by comparing them with the pairs of the step before.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

namespace platform::physics_internal {

struct ColliderProxy;
}  // namespace platform::physics_internal

namespace platform {
class Collider;
}

namespace platform::physics_internal {

class ContactTracker {
 public:
  /// Reads the contact manifolds of the step just taken.
  void Collect(btCollisionDispatcher& dispatcher);
  /// Sends the callbacks of that step.
  void Deliver();
  /// A collider leaves the world: its pairs end without an Exit.
  void Forget(const ColliderProxy* cp);
  int touching() const { return static_cast<int>(previous_.size()); }

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Pair {
    uint64_t keyA = 0, keyB = 0;  // proxy serials (world entry order), keyA < keyB
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    Handle ha, hb;
    uint64_t serialA = 0, serialB = 0;
    bool trigger = false;
    /// The pair's points among those seen this step (a trigger's: none kept, a count of 1).
    uint32_t firstContact = 0, contactCount = 0;
    Vector3 relativeVelocity{0, 0, 0};  // a's velocity minus b's
  };
  struct Event {
    Phase phase;
    Pair pair;
  };

  static bool Less(const Pair& x, const Pair& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
  }
  void AddPoint(Pair& pair, const btManifoldPoint& pt, bool aIsBody0);
  void Send(const Event& e);
  static Collider* Live(Handle h, const ColliderProxy* proxy, uint64_t serial);

  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<ContactPoint> seenByA_;  // normals from b towards a
  std::vector<ContactPoint> seenByB_;
  std::vector<Event> events_;
};

}  // namespace platform::physics_internal
