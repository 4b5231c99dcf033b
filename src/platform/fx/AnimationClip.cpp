// AnimationClip: curve evaluation, wrap modes and binding.
#include "platform/fx/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Turns a play time into transforms. WrapTime maps the play time into the clip's duration,
// Evaluate blends each curve's neighbouring keys at that time, and Apply writes the results to the
// objects that Bind found. Bind must run before Apply, and again if the curves change, because the
// two match curves to targets by index. Evaluate and duration both need keys sorted by time, which
// reading a curve through Reflect ensures.
const EnumInfo& DescribeEnum(WrapMode*) {
  static const EnumInfo info{"WrapMode",
                             {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"ClampForever", 3}}};
  return info;
}

const EnumInfo& DescribeEnum(AnimatedProperty*) {
  static const EnumInfo info{"AnimatedProperty", {{"Position", 0}, {"Rotation", 1}, {"Scale", 2}}};
  return info;
}

void Keyframe::Reflect(FieldVisitor& v) {
  v("time", time);
  v("value", value);
}

void AnimationCurve::Reflect(FieldVisitor& v) {
  v("path", path);
  v("property", property);
  v("keys", keys);
  // Keys filled in by code without Reflect must already be in order. The stable sort keeps keys
  // with equal times in their listed order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Before the first key and after the last, the curve holds that key's value; no keys gives zero,
// which for a Scale curve means zero scale.
Vector3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return {0, 0, 0};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The two returns above rule out both ends, so hi and hi -
  // 1 are valid. With keys 0 at 0 s and -30 at 1.5 s, time 0.5 gives f = 1/3 and the value -10.
  auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0 ? (time - lo->time) / span : 1;
  return glm::mix(lo->value, hi->value, f);
}

void AnimationClip::Reflect(FieldVisitor& v) {
  v("name", name);
  v("length", length);
  v("wrapMode", wrapMode);
  v("curves", curves);
}

float AnimationClip::duration() const {
  if (length > 0) return length;
  float d = 0;
  for (const AnimationCurve& c : curves) {
    if (!c.keys.empty()) d = std::max(d, c.keys.back().time);
  }
  return d;
}

float AnimationClip::WrapTime(float t) const {
  const float d = duration();
  // Also keeps a zero divisor away from fmod, which would return NaN.
  if (d <= 0) return 0;
  switch (wrapMode) {
    case WrapMode::Loop:
      // Negative times count as 0. With d = 2, t = 5 gives 1, and t = 2 gives 0, so the exact end
      // shows the first pose.
      return std::fmod(std::max(t, 0.0f), d);
    case WrapMode::PingPong: {
      // One cycle is there and back, 2 * d long. With d = 1.5, t = 2 lies past the turn and gives
      // 3 - 2 = 1.
      const float m = std::fmod(std::max(t, 0.0f), 2 * d);
      return m <= d ? m : 2 * d - m;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return std::clamp(t, 0.0f, d);
  }
  return 0;
}

void AnimationClip::Bind(GameObject& root, std::vector<Ref<GameObject>>& targets) const {
  targets.clear();
  for (const AnimationCurve& c : curves) {
    Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
    if (!t) {
      Log::Error("Animation clip ", name, " on ", root.path(), ": no object at '", c.path, "'");
    }
    // A missing object still takes a slot, so targets[i] keeps belonging to curves[i].
    targets.emplace_back(t ? &t->gameObject() : nullptr);
  }
}

void AnimationClip::Apply(float time, const std::vector<Ref<GameObject>>& targets) const {
  for (size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
    GameObject* go = targets[i].Get();
    if (!go) continue;
    const AnimationCurve& c = curves[i];
    const Vector3 v = c.Evaluate(time);
    Transform& t = go->transform();
    switch (c.property) {
      case AnimatedProperty::Position:
        t.SetLocalPosition(v);
        break;
      case AnimatedProperty::Rotation:
        t.SetLocalRotation(math::FromEuler(v));
        break;
      case AnimatedProperty::Scale:
        t.SetLocalScale(v);
        break;
    }
  }
}

}  // namespace platform
