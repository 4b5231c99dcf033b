// GameObject: activation, components and messages.
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Keeps an object's active state, layer and components, and tells the World when something must be
// enabled or disabled. Until the object is attached to a scene, flag changes and new components
// are only recorded. Both AddComponent forms end in Attach, which also merges the component's type
// bits into the object's; lookups use that union to rule types out quickly.
GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, while the object they point at still exists.
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer ", layer, " is outside 0..31 for ", name_);
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.NoteMoved();  // physics files the object under its new layer
}

bool GameObject::activeInHierarchy() const {
  if (!attached_) return false;
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent only the flag changes, since the object stays inactive in the
  // hierarchy. A root counts as having an active parent.
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
  // Set before the World is called, so that activeInHierarchy already gives the new answer there.
  activeSelf_ = active;
  if (!attached_ || !parentActive) return;
  if (active) {
    world_.Activate(*this);
  } else {
    world_.Deactivate(*this);
  }
}

std::string GameObject::path() const {
  std::string p = "/" + name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) {
    p = "/" + t->gameObject().name_ + p;
  }
  return p;
}

Component* GameObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.Create();
  if (!c) {
    Log::Error("Component type ", type.name(), " cannot be created");
    return nullptr;
  }
  // Must precede Attach, which may enable the component at once.
  c->callbacks_ = type.callbacks();
  return Attach(std::move(c));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  typeBits_ |= c->Type().typeBits();
  components_.push_back(std::move(component));
  if (activeInHierarchy()) world_.EnableComponent(*c);
  return c;
}

void GameObject::RecomputeTypeBits() {
  typeBits_ = 0;
  // Rebuilt from scratch because components can share bits: if 011 leaves, 101 still needs the
  // lowest one.
  for (auto& c : components_) typeBits_ |= c->Type().typeBits();
}

Component* GameObject::GetComponent(const ComponentType& type) const {
  // A missing bit proves that no component matches, but the bits present may come from different
  // components, so IsA still decides.
  if ((typeBits_ & type.typeBits()) != type.typeBits()) return nullptr;
  for (auto& c : components_) {
    if (!c->destroying_ && c->Type().IsA(type)) return c.get();
  }
  return nullptr;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  if (!activeInHierarchy()) return;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The raw pointer stays good if a handler's new component makes the vector reallocate; the
    // loop then reaches that component too.
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (const Method* m = c->Type().FindMethod(method)) {
      if (!m->invoke(*c, arg)) Log::Error("Bad argument for ", c->Type().name(), ".", method);
    }
  }
}

}  // namespace platform
