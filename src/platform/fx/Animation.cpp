// Animation: clip playback.
#include "platform/fx/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Keeps one current clip as an index into clips, with -1 meaning that nothing plays. Play looks a
// name up, resets the time and poses the first frame; OnFrame then advances the time and poses the
// objects again. targets_ runs parallel to clips and holds the bound objects, so Play and Sample
// call EnsureBound before they index it. OnFrame skips that call and relies on Play having bound
// the current clip.
STUNT_REGISTER_COMPONENT(Animation, "Animation")

void Animation::Describe(TypeBuilder<Animation>& t) {
  t.Method("Play", &Animation::PlayByName);
  t.Method("Stop", &Animation::Stop);
}

void Animation::Reflect(FieldVisitor& v) {
  v("clips", clips);
  v("defaultClip", defaultClip);
  v("playOnStart", playOnStart);
  v("speed", speed);
}

void Animation::OnCreate() {
  EnsureBound();
}

// A change in the number of clips rebinds them all, not just the added ones.
void Animation::EnsureBound() {
  // Clips added in code after creation are bound when first played.
  if (bound_ && targets_.size() == clips.size()) return;
  bound_ = true;
  targets_.resize(clips.size());
  for (size_t i = 0; i < clips.size(); ++i) clips[i].Bind(gameObject(), targets_[i]);
}

// Runs on enabling, so playOnStart restarts the clip from 0 here rather than resuming it.
void Animation::OnEnable() {
  if (playOnStart) Play();
}

int Animation::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
  const int i = IndexOf(name);
  return i >= 0 ? &clips[static_cast<size_t>(i)] : nullptr;
}

// An unknown name returns before current_ changes, so the clip already playing carries on.
bool Animation::Play(std::string_view clip) {
  EnsureBound();
  const int i = IndexOf(clip);
  if (i < 0) {
    Log::Error("Animation on ", gameObject().path(), " has no clip named '", clip, "'");
    return false;
  }
  current_ = i;
  time_ = 0;
  clips[static_cast<size_t>(i)].Apply(0, targets_[static_cast<size_t>(i)]);
  return true;
}

void Animation::Play() {
  if (!defaultClip.empty()) {
    Play(defaultClip);
  } else if (!clips.empty()) {
    Play(clips.front().name);
  }
}

// The objects stay in the pose they last had.
void Animation::Stop() {
  current_ = -1;
}

bool Animation::IsPlaying(std::string_view clip) const {
  return current_ >= 0 && clips[static_cast<size_t>(current_)].name == clip;
}

// Leaves current_ and time_ alone, so a playing clip overwrites this pose at its next OnFrame.
bool Animation::Sample(std::string_view clip, float time) {
  EnsureBound();
  const int i = IndexOf(clip);
  if (i < 0) return false;
  const AnimationClip& c = clips[static_cast<size_t>(i)];
  c.Apply(c.WrapTime(time), targets_[static_cast<size_t>(i)]);
  return true;
}

void Animation::OnFrame() {
  if (current_ < 0) return;
  const size_t i = static_cast<size_t>(current_);
  const AnimationClip& c = clips[i];
  time_ += world().time().deltaTime() * speed;
  c.Apply(c.WrapTime(time_), targets_[i]);
  // Checked after Apply, so the end pose is set first: with a duration of 1.5 and time_ at 1.6,
  // the pose is taken at 1.5 and playback ends.
  if (c.wrapMode == WrapMode::Once && time_ >= c.duration()) current_ = -1;
}

}  // namespace platform
