// Physics: the queries and settings of the current world's physics — ray casts, overlap
// tests, gravity, the layer collision matrix and layer names.
//
// Queries see the bodies as the last physics step left them, plus colliders added or changed
// since (those are built at their transform's current pose).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { Ignore, Collide };

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  /// Layer 2 ("Ignore Raycast") is left out of ray casts unless asked for.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Casts a ray; on a hit fills `hit` with the nearest collider. `direction` need not be
  /// normalised. Triggers are ignored unless `triggers` is Collide.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  /// The same ray for what only draws (a blob shadow): it sees the world as the last step left
  /// it and changes nothing in it, since the broadphase depends on when its boxes are brought
  /// up to date and a ray from the renderer must not change how a run plays.
  static bool RaycastForDrawing(const Vector3& origin, const Vector3& direction, float maxDistance,
                                uint32_t layerMask, RaycastHit& hit);

  /// Every collider that overlaps the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
  /// The same into `out` (cleared first), for per-frame use without allocation; returns the
  /// count.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);

  /// Gravity of the current world (m/s², default (0, -9.81, 0)).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  /// Layer collision matrix: whether colliders on layers `a` and `b` touch (all do by default).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Layer names: "Default" (0), "Ignore Raycast" (2) and what content or code sets.
  static void SetLayerName(int layer, std::string name);
  /// The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// Mask of the named layers; unknown names are logged and left out.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);

 private:
  static bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers, bool prepare);
};

}  // namespace platform
