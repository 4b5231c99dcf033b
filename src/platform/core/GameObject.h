// GameObject: a named node of a scene with a tag, a layer, an active flag, a transform and
// components. It is active in the hierarchy when its own flag and all its ancestors' are set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0..31.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object and its subtree (OnEnable / OnDisable as the hierarchy changes).
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return world_; }
  /// Path from the scene root, "/Root/Child".
  std::string path() const;

  template <class T>
  T* AddComponent();
  /// Adds a component of a registered type; null when the type cannot be created.
  Component* AddComponent(const ComponentType& type);

  /// The first component that is a T (T may be any class a component derives from).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// On this object or the first descendant (depth first) that has one.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// False when no component here can be a T (type bits; always true for interfaces).
  template <class T>
  bool MayHave() const;
  /// `c` as a T, or null: a type test for component classes, a cast for interfaces.
  template <class T>
  static T* AsA(Component& c);

  /// Calls the method on every component of this object that has it, if the object is active.
  void SendMessage(std::string_view method, const MethodArg& arg = {});

 private:
  friend class World;
  friend class Scene;
  friend class SceneLoader;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> component);
  /// Recomputes the type bits after a component left.
  void RecomputeTypeBits();
  template <class T, class F>
  void VisitSubtree(bool includeInactive, F&& f) const;

  World& world_;
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // index in the scene's object list
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool attached_ = false;  // built and placed in a scene (false while a scene file is built)
  bool destroyQueued_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t typeBits_ = 0;  // union of the components' type bits
};

template <class T>
T* GameObject::AddComponent() {
  auto c = std::make_unique<T>();
  c->callbacks_ = T::StaticType().callbacks();
  return static_cast<T*>(Attach(std::move(c)));
}

template <class T>
T* GameObject::AsA(Component& c) {
  if constexpr (detail::DeclaresComponentType<T>) {
    return c.Type().IsA(T::StaticType()) ? static_cast<T*>(&c) : nullptr;
  } else {
    // An interface a component may implement. Whether a class does is fixed, so the answer
    // is kept per component type, and only the classes that do pay for the cast.
    const ComponentType& type = c.Type();
    if (typeid(c) != type.cppType()) return dynamic_cast<T*>(&c);
    static std::vector<int8_t> implements;  // by type index; -1 while not known
    const size_t i = type.index();
    if (i >= implements.size()) implements.resize(i + 1, -1);
    if (implements[i] < 0) implements[i] = dynamic_cast<T*>(&c) != nullptr;
    return implements[i] ? dynamic_cast<T*>(&c) : nullptr;
  }
}

template <class T>
bool GameObject::MayHave() const {
  if constexpr (detail::DeclaresComponentType<T>) {
    const uint64_t bits = T::StaticType().typeBits();
    return (typeBits_ & bits) == bits;
  } else {
    return true;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  if (!MayHave<T>()) return nullptr;
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (T* t = AsA<T>(*c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if (!MayHave<T>()) return out;
  for (auto& c : components_) {
    if (c->destroying_) continue;
    if (T* t = AsA<T>(*c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* c = go.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T, class F>
void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy()) return;
  f(*this);
  for (Transform* child : transform_.children()) {
    child->gameObject().VisitSubtree<T>(includeInactive, f);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (T* c = (includeInactive || activeInHierarchy()) ? GetComponent<T>() : nullptr) return c;
  for (Transform* child : transform_.children()) {
    if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree<T>(includeInactive, [&](const GameObject& go) {
    for (T* c : go.GetComponents<T>()) out.push_back(c);
  });
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

/// Shows or hides what `ref` points at while it lives: a game object, or the object a component
/// sits on. A reference to something destroyed is left alone.
template <class T>
void Show(const Ref<T>& ref, bool on) {
  if (!ref) return;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    ref->SetActive(on);
  } else {
    ref->gameObject().SetActive(on);
  }
}

}  // namespace platform
