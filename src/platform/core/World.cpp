// World: the frame loop and the object lifecycle.
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/ContentAssets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace platform {
namespace {
// Drives the frame and owns the life of objects and components. Tick advances time, finishes scene
// loads and starts, runs physics steps, input, frame callbacks, scheduled calls and routines, and
// carries out due destroys last. Components pass from OnCreate through OnEnable to OnStart and
// only then join the callback lists that Tick walks. Destroy only queues a handle, so objects stay
// valid for the rest of the frame's callbacks. Scenes own the objects, while transforms link them
// by raw pointers.
World* g_current = nullptr;
}  // namespace

World::World(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("KeepAcrossScenes", -1)) {
  if (g_current) Log::Error("A second world was created while one exists");
  // The newest world becomes the current one even after the error; the destructor clears the
  // pointer only if it still refers to that world.
  g_current = this;
  buildTable_.Load(contentDir_ + "/build.json");
  Template::UseFolder(contentDir_ + "/templates");
  ContentAssets::UseContent(contentDir_);
}

World::~World() {
  routines_.StopAll();
  // Scenes go while the systems and the moved list still exist: DestroyScene notifies the systems,
  // and dying transforms may call ForgetMoved.
  DestroyScene(*active_);
  DestroyScene(*persistent_);
  calls_.Clear();
  systems_.clear();
  Assets<Template>::Clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() {
  return g_current;
}

Services& World::services() const {
  if (!services_) {
    Log::Error("The world has no services; the driver must set them before the first frame");
    std::abort();
  }
  return *services_;
}

void World::Tick(float realDelta) {
  inFrame_ = true;
  // 1. Time.
  if (realDelta < 0) realDelta = 0;
  time_.realDeltaTime_ = realDelta;
  // The cut comes before the scale. A real frame of 0.5 s at scale 1 advances game time by about
  // 0.333 s, while real time gains the full 0.5 s.
  time_.deltaTime_ = std::min(realDelta, Time::kMaximumDelta) * time_.timeScale_;
  time_.gameTime_ += time_.deltaTime_;
  time_.realTime_ += realDelta;
  ++time_.frameCount_;

  // 2. Scene loads and pending starts.
  FinishSceneLoads();
  // Runs ahead of the callback passes, so components enabled since the last frame get OnStart
  // before their first physics or frame callback.
  RunPendingStarts();

  // 3. Physics steps.
  time_.physicsAccumulator_ += time_.deltaTime_;
  // Read once, so a callback that changes the fixed step does not alter this frame's step count or
  // accumulator arithmetic.
  const double step = time_.fixedStep_;
  // No more steps than the longest frame holds at normal speed: a large time scale slows the
  // physics down instead of stalling the frame for thousands of steps.
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::kMaximumDelta / step - 1e-9)));
  // The tolerance runs a step whose accumulated time falls just short of the step length through
  // rounding.
  for (int steps = 0; time_.physicsAccumulator_ + 1e-9 >= step; ++steps) {
    if (steps == maxSteps) {
      // Drops the whole steps that did not fit and keeps the fraction. At time scale 10 a full
      // frame adds 3.33 s; 17 steps use 0.34 s, and of the remaining 2.99 s only about 0.013 s
      // carries over.
      time_.physicsAccumulator_ = std::fmod(time_.physicsAccumulator_, step);
      break;
    }
    time_.physicsAccumulator_ -= step;
    time_.inPhysicsStep_ = true;
    RunList(kPhysicsList);
    // Walked by index because a callback that adds a system may reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(time_.fixedStep_);
    routines_.ResumeFixedStep();
    time_.inPhysicsStep_ = false;
  }

  // 4. Input.
  input_.Snapshot();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();

  // 5. Frame.
  RunList(kFrameList);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrame(time_.deltaTime_);

  // 6. Scheduled calls, then routines.
  calls_.FireDue(time_.gameTime_);
  routines_.ResumeFrame();

  // 7. After the frame.
  RunList(kAfterFrameList);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterFrame();

  // 8. End of frame.
  routines_.ResumeEndOfFrame();
  // Destroys wait until the callbacks and routines of the frame are done; those with a later due
  // time stay queued.
  ProcessDestroys(false);
  inFrame_ = false;
}

// ---------------------------------------------------------------------------------------------
// Callback lists: stable order, holes left by removals are closed after a pass.

void World::AddToList(ListKind kind, Component& c) {
  // A slot of -1 means not listed, so adding twice has no effect.
  if (c.slots_[kind] >= 0) return;
  CallbackList& list = lists_[kind];
  c.slots_[kind] = static_cast<int32_t>(list.items.size());
  list.items.push_back(&c);
}

void World::RemoveFromList(ListKind kind, Component& c) {
  int32_t slot = c.slots_[kind];
  if (slot < 0) return;
  // Leaves a hole instead of erasing: during a pass, shifting the items would make the walk skip a
  // component. RunList closes the holes afterwards.
  lists_[kind].items[static_cast<size_t>(slot)] = nullptr;
  ++lists_[kind].holes;
  c.slots_[kind] = -1;
}

void World::RunList(ListKind kind) {
  CallbackList& list = lists_[kind];
  const size_t count = list.items.size();  // components added during the pass wait a frame
  // One loop per callback: the walk costs a load, a test and the call per component.
  auto each = [&list, count](auto&& call) {
    // The vector is indexed anew for each item because a callback may append to it and move its
    // storage.
    for (size_t i = 0; i < count; ++i) {
      if (Component* c = list.items[i]) call(*c);
    }
  };
  switch (kind) {
    case kFrameList:
      each([](Component& c) { c.OnFrame(); });
      break;
    case kPhysicsList:
      each([](Component& c) { c.OnPhysicsStep(); });
      break;
    case kAfterFrameList:
      each([](Component& c) { c.OnAfterFrame(); });
      break;
  }
  if (list.holes > 0) {
    size_t out = 0;
    // Covers the whole list, including components added during the pass. From A, hole, C, the last
    // one moves from slot 2 to slot 1, and its stored slot must follow or a later removal would
    // clear the wrong entry.
    for (size_t i = 0; i < list.items.size(); ++i) {
      Component* c = list.items[i];
      if (!c) continue;
      c->slots_[kind] = static_cast<int32_t>(out);
      list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void World::EnableComponent(Component& c) {
  if (c.destroying_) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed the component or switched its object off, in which case OnEnable
    // must not follow.
    if (c.destroying_ || !c.gameObject_->activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.live_) return;
  c.live_ = true;
  c.OnEnable();
  if (!c.live_) return;  // switched off again inside OnEnable
  if (!c.started_) {
    // The flag keeps a component that is switched off and on again before its start from being
    // queued twice.
    if (!c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(c.handle());
    }
    return;
  }
  // Reached only by components that have already started; a first-time one joins its lists in
  // RunPendingStarts, after OnStart.
  if (c.callbacks_ & kUsesFrame) AddToList(kFrameList, c);
  if (c.callbacks_ & kUsesPhysicsStep) AddToList(kPhysicsList, c);
  if (c.callbacks_ & kUsesAfterFrame) AddToList(kAfterFrameList, c);
}

void World::DisableComponent(Component& c) {
  if (!c.live_) return;
  // Cleared before OnDisable, so a nested disable from inside that callback returns at once.
  c.live_ = false;
  RemoveFromList(kFrameList, c);
  RemoveFromList(kPhysicsList, c);
  RemoveFromList(kAfterFrameList, c);
  c.OnDisable();
}

void World::RunPendingStarts() {
  // Starts may enable further components; those queue behind and start in this pass too.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    // Handles are queued instead of pointers, so a component destroyed while waiting resolves to
    // null and is skipped.
    auto* c = static_cast<Component*>(Object::Resolve(pendingStarts_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    // One switched off while waiting is dropped without a start; its queue flag is already clear,
    // so enabling it again queues it anew.
    if (!c->live_ || c->started_ || c->destroying_) continue;
    c->started_ = true;
    c->OnStart();
    // OnStart may have disabled the component, and a component that is not live must stay out of
    // the lists.
    if (!c->live_ || c->destroying_) continue;
    if (c->callbacks_ & kUsesFrame) AddToList(kFrameList, *c);
    if (c->callbacks_ & kUsesPhysicsStep) AddToList(kPhysicsList, *c);
    if (c->callbacks_ & kUsesAfterFrame) AddToList(kAfterFrameList, *c);
  }
  pendingStarts_.clear();
}

// Enables the object's own components before its children's. A child whose own switch is off
// returns at the first test, along with its subtree.
void World::Activate(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  Handle self = object.handle();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    EnableComponent(*object.components_[i]);
    // A callback may remove this object or switch it off; the handle reveals the former without
    // touching freed memory.
    if (!Object::Resolve(self) || !object.activeInHierarchy()) return;
  }
  // Copy: a callback may re-parent children.
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) {
    // An earlier callback may have moved this child elsewhere, and then its new place decides
    // whether it is active.
    if (child->parent() == &object.transform_) Activate(child->gameObject());
  }
}

void World::Deactivate(GameObject& object) {
  // Routines end with their object, even those of components that were already disabled.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    routines_.StopOwnedBy(c);
    DisableComponent(c);
  }
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) {
    // A child switched off by itself was inactive before, so its subtree has nothing live to
    // disable.
    if (child->parent() == &object.transform_ && child->gameObject().activeSelf_) {
      Deactivate(child->gameObject());
    }
  }
}

void World::Attach(GameObject& root, Scene& scene) {
  root.attached_ = true;
  (void)scene;
  for (Transform* child : root.transform_.children()) Attach(child->gameObject(), scene);
}

void World::Reparent(GameObject& child, Transform* parent, bool keepWorld) {
  const bool wasActive = child.activeInHierarchy();
  Transform& t = child.transform_;
  // The world pose must be read before detaching, which marks it dirty and leaves only the local
  // values.
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();
  Vector3 scale = t.lossyScale();
  t.DetachFromParent();
  if (parent) {
    t.AttachTo(*parent);
    Scene* target = parent->gameObject().scene_;
    // The object and its subtree follow the new parent into its scene. With no parent, the object
    // stays in the scene it was in.
    if (target && target != child.scene_) MoveToScene(child, *target);
  }
  if (keepWorld) {
    t.SetPosition(pos);
    t.SetRotation(rot);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
    t.SetLocalScale(scale / glm::max(parentScale, Vector3(1e-6f)));
  }
  // Counts the move as a change even when keepWorld is false and no setter ran.
  ++t.version_;
  const bool nowActive = child.activeInHierarchy();
  // Callbacks run only when the effective state changed; a move between two active parents
  // triggers neither OnDisable nor OnEnable.
  if (wasActive && !nowActive) Deactivate(child);
  if (!wasActive && nowActive) Activate(child);
}

// Swaps two buffers so their storage is reused. The returned list is overwritten by the next call,
// so callers must not keep the reference.
const std::vector<Transform*>& World::TakeMovedTransforms() {
  movedTaken_.clear();
  std::swap(moved_, movedTaken_);
  for (Transform* t : movedTaken_) {
    t->movedQueued_ = false;
    // Leaves each transform and its ancestors clean; otherwise the next change above it would stop
    // at a dirty ancestor and never queue it.
    t->UpdateWorld();
  }
  return movedTaken_;
}

void World::ForgetMoved(Transform& t) {
  auto it = std::find(moved_.begin(), moved_.end(), &t);
  if (it != moved_.end()) {
    *it = moved_.back();
    moved_.pop_back();
  }
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  if (root.scene_ && root.scene_ != &scene) {
    if (auto owned = root.scene_->Release(&root)) scene.Adopt(std::move(owned));
  }
  // A scene owns each object individually, not through its parent, so the whole subtree has to be
  // handed over.
  for (Transform* child : root.transform_.children()) MoveToScene(child->gameObject(), scene);
}

void World::KeepAcrossScenes(GameObject& object) {
  if (object.transform_.parent()) {
    Log::Warning("KeepAcrossScenes only works for root objects: ", object.name());
    return;
  }
  MoveToScene(object, *persistent_);
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction.

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  Scene& scene = parent && parent->gameObject().scene_ ? *parent->gameObject().scene_ : *active_;
  scene.Adopt(std::move(owned));
  if (parent) go->transform_.AttachTo(*parent);
  go->attached_ = true;
  return go;
}

// The caller's `built` owns the new objects until a scene adopts them. On a null result, whatever
// was built is freed with that vector.
GameObject* World::BuildTree(const Template& tmpl,
                             std::vector<std::unique_ptr<GameObject>>& built) {
  SceneLoader loader(*this, tmpl.file());
  if (!loader.BuildOne(tmpl.root(), built) || loader.roots().empty()) return nullptr;
  return loader.roots().front();
}

Scene& World::SceneUnder(const Transform* parent) const {
  return parent && parent->gameObject().scene_ ? *parent->gameObject().scene_ : *active_;
}

GameObject* World::Instantiate(const Template& tmpl, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  std::vector<std::unique_ptr<GameObject>> built;
  GameObject* root = BuildTree(tmpl, built);
  if (!root) return nullptr;
  Scene& scene = SceneUnder(parent);
  for (auto& o : built) scene.Adopt(std::move(o));
  if (parent) root->transform_.AttachTo(*parent);
  // Position and rotation are world values, so they are set after attaching to the parent.
  // Activation comes last, so OnCreate already sees the final place and pose.
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  Attach(*root, scene);
  Activate(*root);
  return root;
}

// The template's root serves only as a holder. Its children keep their local values, so they sit
// relative to `parent` as they did to the holder, whose own pose is lost.
bool World::InstantiateChildren(const Template& tmpl, Transform& parent) {
  std::vector<std::unique_ptr<GameObject>> built;
  GameObject* holder = BuildTree(tmpl, built);
  if (!holder) return false;
  Scene& scene = SceneUnder(&parent);
  // A copy, because each detach below edits the holder's own list.
  const std::vector<Transform*> children = holder->transform_.children();
  for (Transform* child : children) {
    child->DetachFromParent();
    child->AttachTo(parent);
  }
  // The holder stays in `built` and goes with it; everything else joins the scene.
  for (auto& o : built) {
    if (o.get() != holder) scene.Adopt(std::move(o));
  }
  for (Transform* child : children) Attach(child->gameObject(), scene);
  // A second loop, so all the children are attached before the first callback runs.
  for (Transform* child : children) {
    if (child->parent() == &parent) Activate(child->gameObject());
  }
  return true;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  // Due in game time, so a delay stands still while the time scale is 0. Negative delays count as
  // 0, which means the end of the current frame.
  pendingDestroys_.push_back({object->handle(), time_.gameTime_ + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
  if (!component) return;
  pendingDestroys_.push_back({component->handle(), time_.gameTime_ + std::max(0.0f, delay)});
}

void World::ProcessDestroys(bool all) {
  // Destroy callbacks may destroy more; keep going until nothing due is left.
  while (true) {
    std::vector<PendingDestroy> due;
    // Moves the entries to keep to the front and the due ones to the back, both in their original
    // order. The due ones leave the queue before any callback runs, since OnDestroy may append to
    // it.
    auto split = std::stable_partition(
        pendingDestroys_.begin(), pendingDestroys_.end(),
        [&](const PendingDestroy& d) { return !(all || d.due <= time_.gameTime_ + 1e-9); });
    due.assign(split, pendingDestroys_.end());
    pendingDestroys_.erase(split, pendingDestroys_.end());
    if (due.empty()) return;
    for (const PendingDestroy& d : due) {
      Object* o = Object::Resolve(d.target);
      // Already gone, for example queued twice or removed together with its parent.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  GameObject& owner = *c.gameObject_;
  routines_.StopOwnedBy(c);
  DisableComponent(c);
  // Set before OnDestroy, so a nested call for the same component returns at the top and
  // EnableComponent refuses it.
  c.destroying_ = true;
  if (c.created_) c.OnDestroy();
  routines_.StopOwnedBy(c);  // OnDestroy may have started one
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Erasing frees the component; `c` must not be used after this, which is why the owner was
  // fetched earlier.
  if (it != list.end()) list.erase(it);
  owner.RecomputeTypeBits();
}

void World::DestroyNow(GameObject& object) {
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  // Switches the active part of the subtree off as a whole, so its OnDisable calls come before the
  // first OnDestroy.
  if (object.activeInHierarchy()) Deactivate(object);
  // Children first, so that each object's OnDestroy still sees its parent.
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    routines_.StopOwnedBy(c);
    c.destroying_ = true;
    // A component whose object was never active got no OnCreate and gets no OnDestroy either.
    if (c.created_) c.OnDestroy();
    routines_.StopOwnedBy(c);
  }
  // The parent's child list holds a raw pointer, which has to go before the object is freed.
  object.transform_.DetachFromParent();
  if (object.scene_) {
    std::unique_ptr<GameObject> owned = object.scene_->Release(&object);
    // `owned` deletes the object here; every Ref to it or its components now reads null.
  }
}

void World::DestroyScene(Scene& scene) {
  // Systems are told first, while the scene's objects still exist.
  for (auto& s : systems_) s->OnSceneUnload(scene);
  // Handles, because destroying one root may run callbacks that remove another before its turn.
  std::vector<Handle> roots;
  for (GameObject* root : scene.roots()) roots.push_back(root->handle());
  for (Handle h : roots) {
    if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(*go);
  }
}

// ---------------------------------------------------------------------------------------------
// Look-ups.

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachLoadedScene([&](const Scene& s) {
    // The scene walk cannot be stopped from inside, so the remaining scenes are passed over here.
    if (found) return;
    for (auto& o : s.objects()) {
      if (o && o->name_ == name && !o->destroyQueued_ && o->activeInHierarchy()) {
        found = o.get();
        return;
      }
    }
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachLoadedScene([&](const Scene& s) {
    if (found) return;
    for (auto& o : s.objects()) {
      if (o && o->tag_ == tag && !o->destroyQueued_ && o->activeInHierarchy()) {
        found = o.get();
        return;
      }
    }
  });
  return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachLoadedScene([&](const Scene& s) {
    for (auto& o : s.objects()) {
      if (o && o->tag_ == tag && !o->destroyQueued_ && o->activeInHierarchy())
        out.push_back(o.get());
    }
  });
  return out;
}

// Accepts "/Root/Child" in the active scene or "Scene:/Root/Child" with the name of the active or
// persistent scene. Unlike Find, it also returns inactive objects.
GameObject* World::FindByPath(std::string_view path) const {
  const Scene* scene = active_.get();
  size_t colon = path.find(':');
  if (colon != std::string_view::npos) {
    std::string_view sceneName = path.substr(0, colon);
    path = path.substr(colon + 1);
    if (sceneName == persistent_->name()) {
      scene = persistent_.get();
    } else if (sceneName != active_->name()) {
      return nullptr;
    }
  }
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (GameObject* root : scene->roots()) {
    if (root->name_ != rootName || root->destroyQueued_) continue;
    if (rest.empty()) return root;
    // Roots may share a name; if the rest of the path is not under this one, the next is tried.
    if (Transform* t = root->transform_.Find(rest)) return &t->gameObject();
  }
  return nullptr;
}

void World::SetApplicationPaused(bool paused) {
  for (Component* c : FindAll<Component>()) {
    // Tested just before each call, since an earlier callback may have disabled this component.
    if (c->live_) c->OnApplicationPause(paused);
  }
}

void World::SetApplicationFocus(bool focused) {
  for (Component* c : FindAll<Component>()) {
    if (c->live_) c->OnApplicationFocus(focused);
  }
}

}  // namespace platform
