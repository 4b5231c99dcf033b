// Animation: plays one of its named clips on its object (and descendants). Time runs in game
// time; a clip that wraps Once stops at its end, holding the last pose; ClampForever holds the
// last pose and keeps counting as playing; Loop and PingPong play until stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/fx/AnimationClip.h"

namespace platform {

class Animation : public Component {
  STUNT_COMPONENT(Animation, Component)

 public:
  static void Describe(TypeBuilder<Animation>& t);
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  std::vector<AnimationClip> clips;
  /// Played by Play() and on start when `playOnStart` is set; empty is the first clip.
  std::string defaultClip;
  bool playOnStart = false;
  /// Playback rate (1 normal).
  float speed = 1;

  /// Plays the clip of that name from its start; false (and a log line) when there is none.
  bool Play(std::string_view clip);
  void Play();
  void Stop();
  bool isPlaying() const { return current_ >= 0; }
  bool IsPlaying(std::string_view clip) const;
  /// Seconds into the current clip.
  float time() const { return time_; }
  /// Poses the objects at a time of a clip without playing it.
  bool Sample(std::string_view clip, float time);
  const AnimationClip* FindClip(std::string_view name) const;

 private:
  void PlayByName(std::string clip) { Play(clip); }
  int IndexOf(std::string_view name) const;
  void EnsureBound();

  std::vector<std::vector<Ref<GameObject>>> targets_;  // per clip
  bool bound_ = false;
  int current_ = -1;
  float time_ = 0;
};

}  // namespace platform
