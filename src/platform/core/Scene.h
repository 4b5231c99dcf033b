// Scene: owns the game objects loaded from one scene file (or created at run time while it is
// the active scene). The world holds the active scene and the persistent scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Index in the build table; -1 for the persistent scene and scenes built in code.
  int buildIndex() const { return buildIndex_; }
  /// Top-level objects in order.
  std::vector<GameObject*> roots() const;
  /// Every object, in creation order. Slots of objects destroyed since the last compaction are
  /// null: callers skip them.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class World;
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  void Compact();

  std::string name_;
  int buildIndex_;
  // Released objects leave a null slot so that a release costs O(1) and creation order stays;
  // the holes are squeezed out once they make up half of the list.
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t holes_ = 0;
};

}  // namespace platform
