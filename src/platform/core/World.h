// World: the running game — the active and persistent scenes, the frame loop, time, input,
// calls by name, routines, engine systems and the services. One world exists at a time.
//
// Tick(realDelta) runs one frame in this order:
//   1. time: real delta, frame delta = min(real delta, 1/3 s) x scale
//   2. scene loads requested last frame (and background loads that finished parsing);
//      pending OnStart calls
//   3. physics steps while the scaled-time accumulator holds a fixed step: OnPhysicsStep,
//      the systems' step (physics engine, triggers, collisions), routines awaiting FixedStep
//   4. input snapshot, systems' OnInput
//   5. OnFrame, systems' OnFrame
//   6. due scheduled calls, then routines awaiting the next frame, seconds, real seconds, Until
//   7. OnAfterFrame, systems' OnAfterFrame (front ends render after Tick returns)
//   8. routines awaiting the end of the frame, then pending destroys
//
// Components that become active during a frame get OnStart at step 2 of the next frame and
// their first OnFrame right after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/BuildTable.h"
#include "platform/core/CallScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"

namespace platform {

struct Services;

/// Progress of a scene loading in the background: 0 -> 0.9 while parsing, 1 once active.
class SceneLoad {
 public:
  const std::string& sceneName() const { return scene_; }
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_; }
  /// The scene file could not be built; the previous scene stayed.
  bool failed() const { return failed_; }

 private:
  friend class World;
  std::string scene_;
  std::atomic<float> progress_{0};
  bool done_ = false;
  bool failed_ = false;
  std::future<nlohmann::json> parsed;
  std::string file;
};

class World {
 public:
  /// `contentDir` holds build.json, scenes/ and templates/.
  explicit World(std::string contentDir = STUNT_CONTENT_DIR);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that exists now (null when there is none).
  static World* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  /// The services (clock, preferences ...); set by the driver before the first frame.
  Services& services() const;
  void SetServices(Services* services) { services_ = services; }
  bool hasServices() const { return services_ != nullptr; }
  const std::string& contentDir() const { return contentDir_; }

  /// Runs one frame (see the order above).
  void Tick(float realDelta);

  // Scenes.
  const BuildTable& buildTable() const { return buildTable_; }
  Scene& activeScene() { return *active_; }
  /// Counts the scenes activated so far: a driver that looks a scene over once can tell a new
  /// one (the same scene loaded again included).
  uint32_t scenesActivated() const { return scenesActivated_; }
  Scene& persistentScene() { return *persistent_; }
  /// Replaces the active scene at the start of the next frame. Unknown names are logged and
  /// ignored (returns false).
  bool LoadScene(std::string_view name);
  /// Parses the scene on a worker thread and activates it at the first frame after parsing.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  /// Deterministic drivers (tests, headless, scenarios) make the frame after a background load
  /// request wait for the worker, so the load takes exactly two frames whatever the machine.
  void SetWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }
  /// Loads the active scene again, by its build index.
  void ReloadActiveScene();
  /// Moves a root object (with its subtree) to the persistent scene, which no load replaces.
  void KeepAcrossScenes(GameObject& object);

  // Objects.
  /// A new empty object in the active scene (or under `parent`), active at once.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds a template's object tree at a pose; its components get OnCreate/OnEnable at once.
  /// Null (with a log line) when the template is broken.
  GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl) {
    return Instantiate(tmpl, Vector3(0), math::Identity());
  }
  /// Builds the children of a template's root under `parent`, in order, at their local poses;
  /// the root is only their holder and is never made part of the scene. Each child gets
  /// OnCreate/OnEnable once it is in place, so nothing is first made elsewhere and then moved.
  /// False (with a log line) when the template is broken.
  bool InstantiateChildren(const Template& tmpl, Transform& parent);
  /// Destroys the object and its subtree at the end of the frame (after `delay` s of game time).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);

  // Look-ups over active objects of every loaded scene.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;
  /// "/Root/Child" in the active scene, "SceneName:/Root/Child" in a named loaded scene.
  GameObject* FindByPath(std::string_view path) const;

  // Systems.
  template <class T>
  T* GetSystem() const;
  /// The system of type T, created (with `T(World&)`) on first use.
  template <class T>
  T& System();

  /// Tells every active component that the application was paused / lost focus.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);

  /// The watched transforms that moved since the last call (see `Transform::Watch`), each
  /// once, with their world values brought up to date. The list is reused by the next call.
  const std::vector<Transform*>& TakeMovedTransforms();

  CallScheduler& calls() { return calls_; }
  RoutineRunner& routines() { return routines_; }

  /// Callback lists (internal to the engine).
  enum ListKind { kFrameList, kPhysicsList, kAfterFrameList };

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  /// The type bits an object must hold to have a T.
  template <class T>
  static uint64_t SearchBits();

  struct PendingLoad {
    std::string scene;
    std::shared_ptr<SceneLoad> async;  // null for LoadScene
  };
  struct PendingDestroy {
    Handle target;
    double due;
  };
  struct CallbackList {
    std::vector<Component*> items;
    size_t holes = 0;
  };

  void FinishSceneLoads();
  bool ActivateScene(const std::string& name, const nlohmann::json& doc, const std::string& file);
  void RunPendingStarts();
  void RunList(ListKind kind);
  void ProcessDestroys(bool all);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void DestroyScene(Scene& scene);

  // Lifecycle, called when objects become (in)active or components are switched.
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AddToList(ListKind kind, Component& c);
  void RemoveFromList(ListKind kind, Component& c);
  void Attach(GameObject& root, Scene& scene);
  void Reparent(GameObject& child, Transform* parent, bool keepWorld);
  void MoveToScene(GameObject& root, Scene& scene);
  void NoteMoved(Transform& t) { moved_.push_back(&t); }
  /// A template's object tree, built but in no scene yet: its root, or null (logged) when the
  /// template is broken. `built` owns every object of it.
  GameObject* BuildTree(const Template& tmpl, std::vector<std::unique_ptr<GameObject>>& built);
  /// The scene an object made under `parent` (or at the top, for null) joins.
  Scene& SceneUnder(const Transform* parent) const;
  void ForgetMoved(Transform& t);
  template <class F>
  void ForEachLoadedScene(F&& f) const;

  std::string contentDir_;
  BuildTable buildTable_;
  Time time_;
  Input input_;
  Services* services_ = nullptr;
  CallScheduler calls_;
  RoutineRunner routines_{time_};
  // Before the scenes, so that objects destroyed with them can still leave the list.
  std::vector<Transform*> moved_;
  std::vector<Transform*> movedTaken_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<Handle> pendingStarts_;
  std::vector<PendingDestroy> pendingDestroys_;
  CallbackList lists_[3];
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  uint32_t scenesActivated_ = 0;
  bool inFrame_ = false;
  bool waitForBackgroundLoads_ = false;
};

template <class F>
void World::ForEachLoadedScene(F&& f) const {
  f(*active_);
  f(*persistent_);
}

template <class T>
uint64_t World::SearchBits() {
  // Taken once per search, not once per object of the scene: an object whose bits lack these
  // has no T (an interface has none, so every object may have one).
  if constexpr (detail::DeclaresComponentType<T>) {
    return T::StaticType().typeBits();
  } else {
    return 0;
  }
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
  T* found = nullptr;
  const uint64_t bits = SearchBits<T>();
  ForEachLoadedScene([&](const Scene& s) {
    if (found) return;
    for (auto& o : s.objects()) {
      if (!o || !o->attached_ || o->destroyQueued_ || (o->typeBits_ & bits) != bits) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (T* c = o->template GetComponent<T>()) {
        found = c;
        return;
      }
    }
  });
  return found;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  const uint64_t bits = SearchBits<T>();
  ForEachLoadedScene([&](const Scene& s) {
    for (auto& o : s.objects()) {
      if (!o || !o->attached_ || o->destroyQueued_ || (o->typeBits_ & bits) != bits) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (T* c : o->template GetComponents<T>()) out.push_back(c);
    }
  });
  return out;
}

template <class T>
T* World::GetSystem() const {
  for (auto& s : systems_) {
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  }
  return nullptr;
}

template <class T>
T& World::System() {
  if (T* s = GetSystem<T>()) return *s;
  auto created = std::make_unique<T>(*this);
  T& ref = *created;
  systems_.push_back(std::move(created));
  return ref;
}

}  // namespace platform
