// Tween: the handle's settings and controls.
#include "platform/fx/Tween.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/fx/TweenSystem.h"

namespace platform {

// Forwards settings and controls to a slot owned by the TweenSystem. Every call resolves the
// handle's index and generation anew through Get, so a stale or default handle finds no slot and
// the call does nothing. Setters return the handle itself, which keeps a chain valid even then.
const EnumInfo& DescribeEnum(LoopType*) {
  static const EnumInfo info{"LoopType", {{"Restart", 0}, {"Yoyo", 1}}};
  return info;
}

TweenSlot* Tween::Get() const {
  return system_ ? system_->Resolve(index_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* s = Get()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* s = Get()) {
    s->delay = std::max(0.0f, seconds);
    // Once the tween has started, a new delay waits for the next Rewind.
    if (!s->started) s->delayLeft = s->delay;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSlot* s = Get()) {
    // Any negative count means endless and zero becomes one: -3 is stored as -1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool real) {
  if (TweenSlot* s = Get()) s->realTime = real;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenSlot* s = Get()) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRotateMode(RotateMode mode) {
  if (TweenSlot* s = Get()) s->rotateMode = mode;
  return *this;
}

Tween& Tween::From(const Vector3& value) {
  if (TweenSlot* s = Get()) {
    s->from = {value.x, value.y, value.z, 0};
    s->hasFrom = true;
  }
  return *this;
}

Tween& Tween::From(float value) {
  return From(Vector3(value, 0, 0));
}

Tween& Tween::OnComplete(std::function<void()> done) {
  if (TweenSlot* s = Get()) {
    s->onComplete = std::move(done);
    // Drops the owner check that an earlier call with an owner may have set.
    s->hasCompleteOwner = false;
  }
  return *this;
}

Tween& Tween::OnComplete(Object& owner, std::function<void()> done) {
  if (TweenSlot* s = Get()) {
    s->onComplete = std::move(done);
    s->completeOwner = owner.handle();
    s->hasCompleteOwner = true;
  }
  return *this;
}

void Tween::Play() {
  if (TweenSlot* s = Get()) s->paused = false;
}

void Tween::Pause() {
  if (TweenSlot* s = Get()) s->paused = true;
}

void Tween::Kill(bool complete) {
  TweenSlot* s = Get();
  if (!s) return;
  if (complete && !s->complete) {
    system_->Jump(*s, true);
    // Set before Finish, so a tween meant to be kept after completion goes too.
    s->autoKill = true;
    system_->Finish(index_);
    return;
  }
  system_->Free(*s);
}

void Tween::Rewind() {
  TweenSlot* s = Get();
  if (!s) return;
  // Before the start no start value has been taken, so there is nothing to jump back to.
  if (s->started) system_->Jump(*s, false);
  s->complete = false;
  s->loopsDone = 0;
  s->elapsed = 0;
  s->delayLeft = s->delay;
  s->paused = true;
}

void Tween::Restart() {
  Rewind();
  // Rewind leaves the tween paused, so it must be released here.
  if (TweenSlot* s = Get()) s->paused = false;
}

void Tween::Complete() {
  TweenSlot* s = Get();
  // A tween kept after completing is skipped, so it is not finished twice.
  if (!s || s->complete) return;
  system_->Jump(*s, true);
  system_->Finish(index_);
}

bool Tween::IsActive() const {
  return Get() != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenSlot* s = Get();
  return s && !s->paused && !s->complete;
}

bool Tween::IsComplete() const {
  const TweenSlot* s = Get();
  return s && s->complete;
}

float Tween::elapsed() const {
  const TweenSlot* s = Get();
  return s ? static_cast<float>(s->elapsed) : 0;
}

}  // namespace platform
