// AnimationClip: named keyframe curves over transforms, sampled linearly. A curve moves the
// position, rotation (Euler degrees, interpolated per axis) or scale of the animated object or
// of a descendant named by a relative path ("Deck/Ramp"). Clips are content records:
//   {"name": "CarLoadAnim", "length": 1.5, "wrapMode": "Once",
//    "curves": [{"path": "", "property": "Rotation", "keys": [{"time": 0, "value": [0,0,0]},
//                                                            {"time": 1.5, "value": [-30,0,0]}]}]}
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

namespace platform {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class AnimatedProperty { Position, Rotation, Scale };
const EnumInfo& DescribeEnum(WrapMode*);
const EnumInfo& DescribeEnum(AnimatedProperty*);

struct Keyframe {
  float time = 0;
  Vector3 value{0, 0, 0};
  void Reflect(FieldVisitor& v);
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;  // by increasing time
  void Reflect(FieldVisitor& v);
  Vector3 Evaluate(float time) const;
};

class AnimationClip {
 public:
  void Reflect(FieldVisitor& v);

  std::string name;
  /// Seconds; 0 takes the last key's time.
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationCurve> curves;

  float duration() const;
  /// The clip time for a play time under the wrap mode.
  float WrapTime(float playTime) const;
  /// Finds the objects the curves move, once, below `root`; missing ones are logged and stay
  /// null.
  void Bind(GameObject& root, std::vector<Ref<GameObject>>& targets) const;
  /// Poses the bound objects at clip time `time`.
  void Apply(float time, const std::vector<Ref<GameObject>>& targets) const;
};

}  // namespace platform
