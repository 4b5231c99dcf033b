// EnteringPlayer: the tag test on the collider's body.
#include "course/EnteringPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

// Resolves a collider to the player's object; when a body exists only its tag counts, so a tagged
// child under an untagged body gives null.
platform::GameObject* EnteringPlayer(const platform::Collider& other) {
  platform::RigidBody* body = other.attachedRigidbody();
  platform::GameObject& object = body ? body->gameObject() : other.gameObject();
  return object.CompareTag("Player") ? &object : nullptr;
}
