// TweenAnimation: a tween set up in content and played on its own object:
//   {"type": "TweenAnimation", "fields": {"kind": "Scale", "to": [1.2, 1.2, 1], "duration": 0.5,
//    "ease": "InOutSine", "loops": -1, "loopType": "Yoyo", "autoplay": true}}
// The tween is made when the component starts (or at the first call), kept after it completes,
// and starts from `from` when `useFrom` is set, else from the value the target has when the
// tween starts. Fade works on the object's canvas group, else its graphic; Fill on its image.
// Play, Pause, Rewind and Restart are in the method table.
#pragma once

#include "platform/core/Component.h"
#include "platform/fx/Tween.h"

namespace platform {

enum class TweenAnimationKind {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  AnchoredMove,
  Fade,
  Fill
};
const EnumInfo& DescribeEnum(TweenAnimationKind*);

class TweenAnimation : public Component {
  STUNT_COMPONENT(TweenAnimation, Component)

 public:
  static void Describe(TypeBuilder<TweenAnimation>& t);
  void Reflect(FieldVisitor& v) override;
  void OnStart() override;
  void OnDestroy() override;

  TweenAnimationKind kind = TweenAnimationKind::Scale;
  bool useFrom = false;
  /// Vectors for moves, rotations (Euler degrees, interpolated as angles) and scales; x alone
  /// for fade and fill.
  Vector3 from{0, 0, 0};
  Vector3 to{1, 1, 1};
  float duration = 1;
  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoplay = true;
  bool realTime = false;

  void Play();
  void Pause();
  /// Back to the start pose, paused.
  void Rewind();
  /// From the start pose again.
  void Restart();
  bool isPlaying() const { return tween_.IsPlaying(); }
  const Tween& tween() const { return tween_; }

 private:
  /// Makes the tween if there is none; false when the object lacks what the kind needs.
  bool Ensure(bool play);

  Tween tween_;
};

}  // namespace platform
