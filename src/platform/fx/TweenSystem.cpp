// TweenSystem: tween slots, stepping, loops and completion.
#include "platform/fx/TweenSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
// Keeps each tween as a slot in one vector and advances the live ones once per frame. The factory
// functions go through Make, which reuses a free slot or appends one and returns a handle of index
// plus generation. OnFrame passes each running slot to Step, which starts it if needed and writes
// the eased value to the target; when Step reports the end, Finish frees the slot if it is set to
// auto-kill and runs the callback. Freeing raises the generation, so handles to the old tween stop
// resolving.
constexpr double kEndSlack = 1e-5;  // seconds
Vector4 V4(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}
}  // namespace

Tween TweenSystem::Make(TweenKind kind, Handle target, Handle targetObject, const Vector4& to,
                        float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenSlot& s = slots_[index];
  // The generation must survive the reset. A slot freed at generation 1 holds 2, and falling back
  // to the default 1 would let the old handle match the new tween.
  const uint32_t generation = s.generation;
  s = TweenSlot{};
  s.generation = generation;
  s.used = true;
  // OnFrame rereads the slot count on each turn, so without this mark a tween made during the pass
  // could be stepped in the same pass.
  s.fresh = updating_;
  s.kind = kind;
  s.target = target;
  s.targetObject = targetObject;
  s.to = to;
  // A negative duration becomes 0, which Step completes on the first step after any delay.
  s.duration = std::max(0.0f, duration);
  return Tween(this, index, generation);
}

Tween TweenSystem::Move(Transform& t, const Vector3& to, float d) {
  // Transform tweens store the game object's handle as target, because Read and Write cast the
  // resolved object to GameObject for these kinds.
  Handle h = t.gameObject().handle();
  return Make(TweenKind::Move, h, h, V4(to), d);
}
Tween TweenSystem::LocalMove(Transform& t, const Vector3& to, float d) {
  Handle h = t.gameObject().handle();
  return Make(TweenKind::LocalMove, h, h, V4(to), d);
}
Tween TweenSystem::Rotate(Transform& t, const Vector3& to, float d) {
  Handle h = t.gameObject().handle();
  return Make(TweenKind::Rotate, h, h, V4(to), d);
}
Tween TweenSystem::LocalRotate(Transform& t, const Vector3& to, float d) {
  Handle h = t.gameObject().handle();
  return Make(TweenKind::LocalRotate, h, h, V4(to), d);
}
Tween TweenSystem::Scale(Transform& t, const Vector3& to, float d) {
  Handle h = t.gameObject().handle();
  return Make(TweenKind::Scale, h, h, V4(to), d);
}
Tween TweenSystem::AnchoredMove(RectTransform& r, const Vector2& to, float d) {
  // Here the target is the component itself, matching the cast for this kind, while the second
  // handle lets Kill by game object find the tween.
  return Make(TweenKind::AnchoredMove, r.handle(), r.gameObject().handle(), {to.x, to.y, 0, 0}, d);
}
Tween TweenSystem::Fade(CanvasGroup& g, float alpha, float d) {
  return Make(TweenKind::FadeGroup, g.handle(), g.gameObject().handle(), {alpha, 0, 0, 0}, d);
}
Tween TweenSystem::Fade(Graphic& g, float alpha, float d) {
  return Make(TweenKind::FadeGraphic, g.handle(), g.gameObject().handle(), {alpha, 0, 0, 0}, d);
}
Tween TweenSystem::Fill(Image& i, float amount, float d) {
  return Make(TweenKind::Fill, i.handle(), i.gameObject().handle(), {amount, 0, 0, 0}, d);
}

Tween TweenSystem::Float(float from, float to, float d, std::function<void(float)> setter,
                         Object* owner) {
  Handle target, object;
  if (owner) {
    target = owner->handle();
    if (auto* c = dynamic_cast<Component*>(owner)) {
      object = c->gameObject().handle();
    } else {
      object = target;
    }
  }
  Tween t = Make(TweenKind::Float, target, object, {to, 0, 0, 0}, d);
  TweenSlot& s = slots_[t.index_];
  // Without an owner the handles stay unset, and this flag keeps OnFrame from taking that for a
  // destroyed target.
  s.hasTarget = owner != nullptr;
  s.setter = std::move(setter);
  s.from = {from, 0, 0, 0};
  // A float has no target value to read, so the start must be given here; Start then skips Read.
  s.hasFrom = true;
  return t;
}

// Returns null for a freed or reused slot. The pointer holds only until slots_ grows.
TweenSlot* TweenSystem::Resolve(uint32_t index, uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  TweenSlot& s = slots_[index];
  return s.used && s.generation == generation ? &s : nullptr;
}

bool TweenSystem::Read(TweenSlot& s, Vector4& out) {
  Object* o = s.hasTarget ? Object::Resolve(s.target) : nullptr;
  // Must come before the casts below, which use the object without a null check.
  if (s.hasTarget && !o) return false;
  switch (s.kind) {
    case TweenKind::Move:
      out = V4(static_cast<GameObject*>(o)->transform().position());
      break;
    case TweenKind::LocalMove:
      out = V4(static_cast<GameObject*>(o)->transform().localPosition());
      break;
    case TweenKind::Rotate:
      out = V4(static_cast<GameObject*>(o)->transform().eulerAngles());
      // Besides the Euler angles in `out`, the rotation kinds store the quaternion that slerp in
      // Write starts from.
      s.qFrom = static_cast<GameObject*>(o)->transform().rotation();
      break;
    case TweenKind::LocalRotate:
      out = V4(static_cast<GameObject*>(o)->transform().localEulerAngles());
      s.qFrom = static_cast<GameObject*>(o)->transform().localRotation();
      break;
    case TweenKind::Scale:
      out = V4(static_cast<GameObject*>(o)->transform().localScale());
      break;
    case TweenKind::AnchoredMove: {
      Vector2 p = static_cast<RectTransform*>(o)->anchoredPosition;
      out = {p.x, p.y, 0, 0};
      break;
    }
    case TweenKind::FadeGroup:
      out = {static_cast<CanvasGroup*>(o)->alpha, 0, 0, 0};
      break;
    case TweenKind::FadeGraphic:
      out = {static_cast<Graphic*>(o)->color.a, 0, 0, 0};
      break;
    case TweenKind::Fill:
      out = {static_cast<Image*>(o)->fillAmount(), 0, 0, 0};
      break;
    case TweenKind::Float:
      break;  // always has its start value
  }
  return true;
}

// The start value is sampled at the first step or jump, not at creation, so changes made to the
// target during a delay are taken into account.
void TweenSystem::Start(TweenSlot& s) {
  s.started = true;
  if (!s.hasFrom) {
    Read(s, s.from);
  } else if (s.kind == TweenKind::Rotate || s.kind == TweenKind::LocalRotate) {
    // A start value given up front is in Euler angles, so its quaternion is derived here instead
    // of in Read.
    s.qFrom = math::FromEuler(Vector3(s.from));
  }
  s.qTo = math::FromEuler(Vector3(s.to));
}

void TweenSystem::Write(TweenSlot& s, float e) {
  Object* o = s.hasTarget ? Object::Resolve(s.target) : nullptr;
  if (s.hasTarget && !o) return;
  // `e` is not clamped, so an ease that leaves 0..1 overshoots. From 2 to 10, 0.25 gives 4 and 1.1
  // gives 10.8.
  const Vector4 v = s.from + (s.to - s.from) * e;
  const Vector3 v3(v);
  switch (s.kind) {
    case TweenKind::Move:
      static_cast<GameObject*>(o)->transform().SetPosition(v3);
      break;
    case TweenKind::LocalMove:
      static_cast<GameObject*>(o)->transform().SetLocalPosition(v3);
      break;
    case TweenKind::Rotate: {
      Transform& t = static_cast<GameObject*>(o)->transform();
      // Euler mode blends each angle, so 0 to 360 degrees makes a full turn. Slerp takes the
      // shorter arc, so the same pair would not move at all.
      if (s.rotateMode == RotateMode::Euler) {
        t.SetEulerAngles(v3);
      } else {
        t.SetRotation(glm::slerp(s.qFrom, s.qTo, e));
      }
      break;
    }
    case TweenKind::LocalRotate: {
      Transform& t = static_cast<GameObject*>(o)->transform();
      if (s.rotateMode == RotateMode::Euler) {
        t.SetLocalEulerAngles(v3);
      } else {
        t.SetLocalRotation(glm::slerp(s.qFrom, s.qTo, e));
      }
      break;
    }
    case TweenKind::Scale:
      static_cast<GameObject*>(o)->transform().SetLocalScale(v3);
      break;
    case TweenKind::AnchoredMove:
      static_cast<RectTransform*>(o)->anchoredPosition = {v.x, v.y};
      break;
    case TweenKind::FadeGroup:
      static_cast<CanvasGroup*>(o)->alpha = v.x;
      break;
    case TweenKind::FadeGraphic:
      static_cast<Graphic*>(o)->color.a = v.x;
      break;
    case TweenKind::Fill:
      static_cast<Image*>(o)->SetFillAmount(v.x);
      break;
    case TweenKind::Float:
      if (s.setter) s.setter(v.x);
      break;
  }
}

namespace {
// Progress within the loop, reversed on the way back of a yoyo.
float LoopProgress(const TweenSlot& s, double t) {
  // Odd loops of a yoyo run backwards: with one loop done, 0.25 becomes 0.75. The flip comes
  // before easing, so the way back retraces the same curve.
  const bool back = s.loopType == LoopType::Yoyo && (s.loopsDone % 2) == 1;
  return static_cast<float>(back ? 1 - t : t);
}
}  // namespace

bool TweenSystem::Step(TweenSlot& s, double dt) {
  if (s.delayLeft > 0) {
    s.delayLeft -= static_cast<float>(dt);
    if (s.delayLeft > 0) return false;
    // The part of the frame left after the delay goes to the tween: 0.010 s of delay and a 0.016 s
    // step leave 0.006 s.
    dt = -s.delayLeft;
    s.delayLeft = 0;
  }
  if (!s.started) Start(s);
  // Must precede the loop below: with so short a duration its condition would stay true, and an
  // endless tween would never leave it.
  if (s.duration <= kEndSlack) {
    Jump(s, true);
    return true;
  }
  s.elapsed += dt;
  // One long step may span several loops. With duration 0.5, three loops and 1.2 s elapsed, two
  // loops are counted and 0.2 s remain, so progress is 0.4. A negative loop count never ends.
  while (s.elapsed >= s.duration - kEndSlack) {
    if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
      Jump(s, true);
      return true;
    }
    ++s.loopsDone;
    // The slack can end a loop slightly before its full duration, which would leave a negative
    // remainder.
    s.elapsed = std::max(0.0, s.elapsed - s.duration);
  }
  Write(s, EaseValue(s.ease, LoopProgress(s, s.elapsed / s.duration)));
  return false;
}

void TweenSystem::Jump(TweenSlot& s, bool toEnd) {
  if (!s.started) Start(s);
  if (toEnd) {
    // Moves to the last loop so that a yoyo ends on the correct side: two loops finish at the
    // start value, three at the end value.
    if (s.loops > 0) s.loopsDone = s.loops - 1;
    s.elapsed = s.duration;
    // Makes OnFrame skip a finished slot that is kept; the jump to the start clears it again.
    s.complete = true;
    Write(s, EaseValue(s.ease, LoopProgress(s, 1)));
  } else {
    s.loopsDone = 0;
    s.elapsed = 0;
    s.complete = false;
    Write(s, EaseValue(s.ease, 0));
  }
}

void TweenSystem::Finish(uint32_t index) {
  TweenSlot& s = slots_[index];
  // A kept slot may complete again, so its callback is copied; otherwise it is moved out before
  // Free clears it.
  std::function<void()> done = s.autoKill ? std::move(s.onComplete) : s.onComplete;
  const bool ownerGone = s.hasCompleteOwner && !Object::Resolve(s.completeOwner);
  if (s.autoKill) Free(s);
  // The callback may make tweens; `s` may move, so nothing of it is used from here on.
  if (done && !ownerGone) done();
}

// `s` must be a used element of slots_, as its index comes from its address. Freeing it twice
// would list the index twice and give one slot to two tweens.
void TweenSystem::Free(TweenSlot& s) {
  s.used = false;
  ++s.generation;
  s.onComplete = nullptr;
  s.setter = nullptr;
  free_.push_back(static_cast<uint32_t>(&s - slots_.data()));
}

void TweenSystem::OnFrame(float dt) {
  updating_ = true;
  const double real = world_.time().realDeltaTime();
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Fetched anew on each turn, since a callback run by Finish may grow the vector and move the
    // slots.
    TweenSlot& s = slots_[i];
    if (!s.used || s.fresh || s.paused || s.complete) continue;
    if (s.hasTarget && !Object::Resolve(s.target)) {
      // Freed without Finish, so the completion callback does not run.
      Free(s);
      continue;
    }
    if (Step(s, s.realTime ? real : double(dt))) Finish(static_cast<uint32_t>(i));
  }
  // Cleared only after the whole pass, so tweens made during it take their first step next frame.
  for (TweenSlot& s : slots_) s.fresh = false;
  updating_ = false;
}

int TweenSystem::Kill(const GameObject& object, bool complete) {
  int n = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Compares the owning object, so tweens on its components match too.
    if (!slots_[i].used || slots_[i].targetObject != object.handle()) continue;
    Tween(this, uint32_t(i), slots_[i].generation).Kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::Kill(const Component& component, bool complete) {
  int n = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used || slots_[i].target != component.handle()) continue;
    Tween(this, uint32_t(i), slots_[i].generation).Kill(complete);
    ++n;
  }
  return n;
}

void TweenSystem::KillAll() {
  for (TweenSlot& s : slots_) {
    // Frees directly: no end value is written and no callback runs.
    if (s.used) Free(s);
  }
}

int TweenSystem::activeCount() const {
  int n = 0;
  // Paused tweens and finished ones that are kept count as well.
  for (const TweenSlot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

}  // namespace platform
