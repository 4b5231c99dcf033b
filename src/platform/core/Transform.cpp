// Transform: local and world poses and the child list.
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Keeps each object's local pose and derives its world pose lazily through the parent chain.
// Setters store a local value, raise the version and mark the subtree dirty; world getters call
// UpdateWorld, which refreshes the ancestors first. World setters convert into the parent's space
// and go through the local setters. Watched transforms also enter the world's moved list when
// marked, which works only if they were clean before the change.
Transform::~Transform() {
  // The moved list holds raw pointers, so a queued transform must leave it before its memory goes.
  if (movedQueued_) owner_.world().ForgetMoved(*this);
}

void Transform::Watch() {
  ++watchers_;
  // Marking stops at a dirty ancestor, so a dirty transform could miss later changes above it.
  // Cleaning it here also cleans its ancestors, and the next change then reaches it.
  UpdateWorld();  // a dirty watched transform is always on the list; a clean one need not be
}

void Transform::Unwatch() {
  if (watchers_ > 0) --watchers_;
}

void Transform::NoteMoved() {
  if (watchers_ == 0 || movedQueued_) return;
  movedQueued_ = true;
  owner_.world().NoteMoved(*this);
}

void Transform::MarkWorldDirty() {
  // Comes before the early return so that a watched transform that is already dirty is still
  // queued.
  NoteMoved();
  if (worldDirty_) return;  // its subtree is dirty already
  worldDirty_ = true;
  world_.inverseValid = false;
  for (Transform* c : children_) c->MarkWorldDirty();
}

// Recurses up to the first clean ancestor, then fills the caches on the way back down. Rotation
// and scale are combined separately from the matrix, so reading them needs no matrix
// decomposition.
void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Same arithmetic as composing down the chain on every read, so values do not drift.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    const WorldCache& p = parent_->world_;
    world_.matrix = p.matrix * local;
    world_.position = Vector3(p.matrix * glm::vec4(localPosition_, 1));
    world_.rotation = p.rotation * localRotation_;
    world_.scale = p.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  // The inverse is computed only when InverseTransformPoint asks for it, then kept until the next
  // change.
  world_.inverseValid = false;
  worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  ++version_;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  ++version_;
  MarkWorldDirty();
}

Vector3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
  SetLocalRotation(math::FromEuler(d));
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  ++version_;
  MarkWorldDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return world_.position;
}

void Transform::SetPosition(const Vector3& p) {
  // A local position is a point in the parent's space, so the parent's full inverse matrix
  // applies, scale included.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return world_.rotation;
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local. With a parent turned 30 degrees about an axis and a
  // target of 90 about the same axis, the local turn is 60.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const {
  return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& d) {
  SetRotation(math::FromEuler(d));
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return world_.scale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const {
  return rotation() * math::kForward;
}
Vector3 Transform::right() const {
  return rotation() * math::kRight;
}
Vector3 Transform::up() const {
  return rotation() * math::kUp;
}

glm::mat4 Transform::localToWorld() const {
  UpdateWorld();
  return world_.matrix;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  UpdateWorld();
  return Vector3(world_.matrix * glm::vec4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  UpdateWorld();
  if (!world_.inverseValid) {
    world_.inverse = glm::inverse(world_.matrix);
    world_.inverseValid = true;
  }
  return Vector3(world_.inverse * glm::vec4(p, 1));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
  return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Translate(const Vector3& delta, Space space) {
  // Self turns the delta by the world rotation but does not scale it: one unit forward is one
  // world unit even on an object scaled by 2.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = math::FromEuler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world axes.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  SetRotation(math::LookRotation(target - position(), up));
}

// Leaves the local values alone, so the world pose changes unless the caller saved it first, as
// World::Reparent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
  MarkWorldDirty();
}

// Appends as the last child and does not leave a former parent; call DetachFromParent first or the
// transform ends up in two child lists.
void Transform::AttachTo(Transform& parent) {
  parent.children_.push_back(this);
  parent_ = &parent;
  // Needed even with unchanged local values: a clean child under a dirty parent would break the
  // rule that lets marking stop early.
  MarkWorldDirty();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parent chain, such as root(), run forever.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot parent ", owner_.name(), " under its own descendant ",
               parent->gameObject().name());
    return;
  }
  owner_.world().Reparent(owner_, parent, keepWorld);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Child index ", index, " out of range for ", owner_.name(), " (", childCount(),
               " children)");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the index refers to the list without this transform. Of four
  // children, index 10 becomes 3, which is the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace platform
