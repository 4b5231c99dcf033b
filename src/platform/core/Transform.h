// Transform: position, rotation and scale of a game object relative to its parent, and the
// ordered list of its children. World values are derived from the parent chain when first read
// after a change and kept until the next one: a change marks the subtree, a clean read is a load.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Space : uint8_t { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values (relative to the parent).
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  /// Local rotation as Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  /// Product of the scales down the parent chain (ignores rotation skew).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  /// World matrix (scale, then rotation, then translation, down the parent chain).
  glm::mat4 localToWorld() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = math::kUp);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; `keepWorld` keeps the world pose (otherwise the local values stay).
  /// A parent below this transform is refused with a log line.
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or null (with a log line) outside the range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// The descendant at a relative path "A/B/C", or null.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  /// Increases whenever the local values change; physics uses it to notice teleports.
  uint32_t version() const { return version_; }

  /// An engine system watches this transform: while watched, a change of its world pose (its
  /// own, an ancestor's, a re-parenting) or of its object's layer puts it on the world's list
  /// of moved transforms once (`World::TakeMovedTransforms`). Counted, so several may watch.
  void Watch();
  void Unwatch();

 private:
  friend class GameObject;
  friend class World;
  friend class SceneLoader;
  void DetachFromParent();
  void AttachTo(Transform& parent);
  /// Invalidates the cached world values of this transform and its subtree.
  void MarkWorldDirty();
  /// Puts a watched transform on the world's moved list (once until taken).
  void NoteMoved();
  void UpdateWorld() const;

  // Cached world values; valid while `worldDirty_` is false. A clean transform has clean
  // ancestors, so marking stops at a transform that is dirty already.
  struct WorldCache {
    glm::mat4 matrix{1};
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    glm::mat4 inverse{1};
    bool inverseValid = false;
  };

  GameObject& owner_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
  uint16_t watchers_ = 0;
  bool movedQueued_ = false;
  mutable bool worldDirty_ = true;
  mutable WorldCache world_;
};

}  // namespace platform
