// Pool: spawning, returning and the particle check.
#include "platform/fx/Pool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"

namespace platform {

// Recycles built objects through instances_, one record per copy, whose out flag tells whether the
// copy is in use or waiting. Spawn reuses a waiting record or has Build append one; Despawn and
// Update send copies back through PutBack, which parks them under the holder. Objects are held by
// references that can turn null, so the holder is made again when lost and dead records are pruned
// before spawning or pre-warming. Copies are matched by the template's address, so a template must
// stay in place while its copies are pooled.
Transform& Pool::Holder() {
  GameObject* h = holder_.Get();
  if (!h) {
    h = world_.CreateObject("Pool " + name_);
    holder_ = h;
  }
  return h->transform();
}

// Moves the remaining records, so no Instance pointer from Find may be kept across it.
void Pool::Prune() {
  instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                  [](const Instance& i) { return !i.object; }),
                   instances_.end());
}

Pool::Instance* Pool::Find(const GameObject& object) {
  for (Instance& i : instances_) {
    if (i.object == &object) return &i;
  }
  return nullptr;
}

GameObject* Pool::Build(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* go = world_.Instantiate(tmpl, position, rotation, parent);
  if (!go) return nullptr;
  Instance inst;
  inst.object = go;
  inst.tmpl = &tmpl;
  for (ParticleSystem* p : go->GetComponentsInChildren<ParticleSystem>(true)) {
    inst.particles.emplace_back(p);
  }
  instances_.push_back(std::move(inst));
  return go;
}

GameObject* Pool::Spawn(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Prune();
  for (Instance& i : instances_) {
    if (i.out || i.tmpl != &tmpl) continue;
    GameObject* go = i.object.Get();
    i.out = true;
    // Forgets the previous use; otherwise the copy could be taken back before its new particles
    // appear.
    i.sawParticles = false;
    i.despawnAt = -1;
    go->transform().SetParent(parent, false);
    go->transform().SetPositionAndRotation(position, rotation);
    // Activation comes last, since OnEnable may emit a burst at once from the object's current
    // position.
    go->SetActive(true);
    return go;
  }
  GameObject* go = Build(tmpl, position, rotation, parent);
  if (!go) {
    Log::Error("Pool ", name_, " could not build template ", tmpl.name());
    return nullptr;
  }
  // Build has just appended this copy's record, so it is the last one.
  instances_.back().out = true;
  return go;
}

void Pool::PutBack(Instance& i) {
  GameObject* go = i.object.Get();
  i.out = false;
  i.despawnAt = -1;
  if (!go) return;
  go->SetActive(false);
  go->transform().SetParent(&Holder(), false);
}

void Pool::Despawn(GameObject& object, float delay) {
  Instance* i = Find(object);
  if (!i) {
    Log::Warning("Pool ", name_, " did not spawn ", object.path(), "; not taken back");
    return;
  }
  // A copy already waiting is left as it is, so a repeated despawn does nothing.
  if (!i->out) return;
  if (delay > 0) {
    // A later delayed call replaces this time: at game time 12, a delay of 1.5 sets 13.5.
    i->despawnAt = world_.time().gameTime() + delay;
    return;
  }
  PutBack(*i);
}

void Pool::Prewarm(const Template& tmpl, int count) {
  Prune();
  // Counts copies already waiting, so with 3 in the pool a count of 8 builds only 5.
  int have = waiting(tmpl);
  for (; have < count; ++have) {
    GameObject* go = Build(tmpl, Vector3(0), math::Identity(), &Holder());
    if (!go) {
      Log::Error("Pool ", name_, " could not build template ", tmpl.name());
      return;
    }
    go->SetActive(false);
  }
}

bool Pool::IsSpawned(const GameObject& object) const {
  for (const Instance& i : instances_) {
    if (i.object == &object) return i.out;
  }
  return false;
}

int Pool::waiting(const Template& tmpl) const {
  int n = 0;
  for (const Instance& i : instances_) n += (i.object && !i.out && i.tmpl == &tmpl) ? 1 : 0;
  return n;
}

int Pool::spawned(const Template& tmpl) const {
  int n = 0;
  for (const Instance& i : instances_) n += (i.object && i.out && i.tmpl == &tmpl) ? 1 : 0;
  return n;
}

void Pool::Update(double gameTime) {
  for (Instance& i : instances_) {
    if (!i.out || !i.object) continue;
    // A negative time means no despawn is set; the tiny margin absorbs rounding in the sum.
    if (i.despawnAt >= 0 && gameTime + 1e-9 >= i.despawnAt) {
      PutBack(i);
      continue;
    }
    if (i.particles.empty()) continue;
    bool alive = false;
    for (const Ref<ParticleSystem>& p : i.particles) {
      const ParticleSystem* ps = p.Get();
      if (ps && ps->isActiveAndEnabled() && ps->IsAlive()) alive = true;
    }
    if (alive) {
      // Silence counts as the end only after particles were seen, so a copy whose systems have not
      // started yet stays out.
      i.sawParticles = true;
    } else if (i.sawParticles) {
      PutBack(i);
    }
  }
}

}  // namespace platform
