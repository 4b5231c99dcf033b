// Scene: ownership of its objects.
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    // Released objects leave null slots until the next Compact.
    if (o && !o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  // The stored index lets Release find the object without a search; Compact must keep it current.
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  const size_t slot = object->sceneSlot_;
  // An object that is not in this scene yields null and changes nothing.
  if (object->scene_ != this || slot >= objects_.size() || objects_[slot].get() != object) {
    return nullptr;
  }
  std::unique_ptr<GameObject> out = std::move(objects_[slot]);
  out->scene_ = nullptr;
  // Compacts once more than half the slots are empty: of 5 slots, the third hole triggers it (6 >
  // 5), the second does not (4 > 5).
  if (++holes_ * 2 > objects_.size()) Compact();
  return out;
}

void Scene::Compact() {
  std::erase_if(objects_, [](const auto& p) { return !p; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
  holes_ = 0;
}

}  // namespace platform
