// EnteringPlayer: the player's car behind a collider that touched a course object — the object of
// the collider's rigid body (the car's root, whose child colliders touch too), or the collider's
// own object when it has none, if that object carries the tag "Player".
#pragma once

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

/// The car, or null when the collider is not the player's.
platform::GameObject* EnteringPlayer(const platform::Collider& other);
