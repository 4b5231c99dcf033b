// Pool: reusable copies of templates under one name (the game's effects pool is "Effects").
// Spawn takes an inactive copy of the template if there is one (shown again with SetActive,
// so its components see OnEnable and its particle systems play from the start) or builds a new
// one; Despawn hides it and puts it back. A spawned copy with particle systems goes back by
// itself in the frame after its particles have all ended. Pooled copies wait, inactive, under
// a holder object of the active scene and go with that scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {

class GameObject;
class ParticleSystem;
class Transform;
class World;

class Pool {
 public:
  Pool(World& world, std::string name) : world_(world), name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  /// A copy of `tmpl` at the pose, under `parent` (or at the scene root); null when the template
  /// cannot be built.
  GameObject* Spawn(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
  /// Hides the copy and keeps it for reuse (after `delay` seconds of game time). Objects the
  /// pool did not make are logged and left alone.
  void Despawn(GameObject& object, float delay = 0);
  /// Builds copies until `count` of `tmpl` wait in the pool.
  void Prewarm(const Template& tmpl, int count);

  bool IsSpawned(const GameObject& object) const;
  /// Copies of `tmpl` waiting, and out in the scene.
  int waiting(const Template& tmpl) const;
  int spawned(const Template& tmpl) const;

  /// Returns finished effects and due despawns (the registry calls it every frame).
  void Update(double gameTime);

 private:
  struct Instance {
    Ref<GameObject> object;
    const Template* tmpl = nullptr;
    bool out = false;
    bool sawParticles = false;  // some particle system was alive since the spawn
    double despawnAt = -1;
    std::vector<Ref<ParticleSystem>> particles;
  };
  Transform& Holder();
  GameObject* Build(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                    Transform* parent);
  void PutBack(Instance& instance);
  Instance* Find(const GameObject& object);
  void Prune();

  World& world_;
  std::string name_;
  Ref<GameObject> holder_;
  std::vector<Instance> instances_;
};

}  // namespace platform
