// TweenSystem: the world's tweens: values eased from a start to an end over a duration, on
// transforms (move, local move, rotate, local rotate, scale), canvas elements (anchored move,
// fade of a canvas group or a graphic's alpha, image fill) or any float through a setter.
//
// Tweens advance in the system's OnFrame, after the components' OnFrame: a tween made before or
// during a frame's OnFrame takes its first step in that frame, so a 1 s tween reaches its end
// after 60 frames of 1/60 s. Tweens made by a completion callback start in the next frame. A
// tween ends within 1e-5 s of its duration, so float sums of frame times land on the frame one
// expects. A tween whose target is destroyed is killed silently. Slots are reused; no
// allocation happens per frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldSystem.h"
#include "platform/fx/Tween.h"

namespace platform {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;
class World;

enum class TweenKind {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  AnchoredMove,
  FadeGroup,
  FadeGraphic,
  Fill,
  Float
};

/// The state of one tween (internal to the tween system and its handles).
struct TweenSlot {
  uint32_t generation = 1;
  bool used = false;
  bool fresh = false;  // made during the current update pass
  TweenKind kind = TweenKind::Float;
  Handle target;        // the object or component changed
  Handle targetObject;  // its game object, for kills by object
  bool hasTarget = true;
  Vector4 from{0}, to{0};
  Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
  bool hasFrom = false;
  bool started = false;
  float duration = 1;
  float delay = 0;
  float delayLeft = 0;
  double elapsed = 0;
  int loops = 1;
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  bool paused = false;
  bool autoKill = true;
  bool complete = false;
  std::function<void()> onComplete;
  Handle completeOwner;
  bool hasCompleteOwner = false;
  std::function<void(float)> setter;
};

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  Tween Move(Transform& t, const Vector3& to, float duration);
  Tween LocalMove(Transform& t, const Vector3& to, float duration);
  /// To world Euler angles in degrees.
  Tween Rotate(Transform& t, const Vector3& eulerTo, float duration);
  Tween LocalRotate(Transform& t, const Vector3& eulerTo, float duration);
  Tween Scale(Transform& t, const Vector3& to, float duration);
  Tween AnchoredMove(RectTransform& r, const Vector2& to, float duration);
  Tween Fade(CanvasGroup& group, float alpha, float duration);
  Tween Fade(Graphic& graphic, float alpha, float duration);
  Tween Fill(Image& image, float amount, float duration);
  /// Eases a float from `from` to `to` through `setter`; killed when `owner` (if given) is
  /// destroyed.
  Tween Float(float from, float to, float duration, std::function<void(float)> setter,
              Object* owner = nullptr);

  /// Kills the tweens on this object or any of its components; returns how many.
  int Kill(const GameObject& object, bool complete = false);
  int Kill(const Component& component, bool complete = false);
  void KillAll();
  int activeCount() const;

  void OnFrame(float dt) override;

 private:
  friend class Tween;
  Tween Make(TweenKind kind, Handle target, Handle targetObject, const Vector4& to, float duration);
  TweenSlot* Resolve(uint32_t index, uint32_t generation);
  /// Reads the target's current value; false when the target is gone.
  bool Read(TweenSlot& s, Vector4& out);
  void Write(TweenSlot& s, float eased);
  void Start(TweenSlot& s);
  /// Advances by `dt`; returns true when it completed in this step.
  bool Step(TweenSlot& s, double dt);
  void Finish(uint32_t index);
  void Free(TweenSlot& s);
  void Jump(TweenSlot& s, bool toEnd);

  World& world_;
  std::vector<TweenSlot> slots_;
  std::vector<uint32_t> free_;
  bool updating_ = false;
};

}  // namespace platform
