// ChainStamp: a fingerprint of a transform's chain of local poses and parents, up to `stop`
// (excluded). It changes when game code moves, turns, scales or re-parents any transform of
// the chain, so physics can tell its own writes from moves made elsewhere.
#pragma once

#include <cstdint>

#include "platform/core/Transform.h"

namespace platform::physics_internal {

inline uint64_t ChainStamp(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (; t && t != stop; t = t->parent()) {
    mix(t->version());
    mix(reinterpret_cast<uintptr_t>(t));
  }
  mix(t == stop ? 1 : 2);  // reaching the root instead of `stop` means it left `stop`
  return h;
}

/// A fingerprint of the chain's parents alone: it changes when a transform of the chain is
/// re-parented, not when one moves.
inline uint64_t ChainLinks(const Transform* t) {
  uint64_t h = 1469598103934665603ull;
  for (; t; t = t->parent()) h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
  return h;
}

}  // namespace platform::physics_internal
