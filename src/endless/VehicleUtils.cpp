// VehicleUtils: response curves.
#include "endless/VehicleUtils.h"

#include <algorithm>

// Prepares response curves from key points and samples them segment by segment. CreateCurve works
// out tangents on its own copy of the keys, then hands the keys to a curve whose SmoothTangents
// can refine them one at a time. Evaluate finds the segment by binary search, so the keys must
// arrive in ascending time; they are not sorted here. A curve without keys evaluates to 0.
float ResponseCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  // The end checks leave time strictly between the first and last key, so next is neither begin
  // nor end and both neighbours exist.
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Tangents are slopes per unit of time, so span scales them to the segment. At t = 0.5 each
  // value weighs 0.5 and the tangents weigh span / 8 and -span / 8.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

void ResponseCurve::SmoothTangents(int index, float weight) {
  const int n = static_cast<int>(keys_.size());
  if (index < 0 || index >= n || n < 2) return;
  CurveKey& key = keys_[static_cast<size_t>(index)];
  // An end key stands in for its own missing neighbour, which gives it the one-sided slope of its
  // only segment.
  const CurveKey& before = keys_[static_cast<size_t>(std::max(index - 1, 0))];
  const CurveKey& after = keys_[static_cast<size_t>(std::min(index + 1, n - 1))];
  const float span = after.time - before.time;
  const float slope = span > 0 ? (after.value - before.value) / span : 0;
  // Weight 1 flattens the key completely.
  const float tangent = slope * (1 - weight);
  key.inTangent = tangent;
  key.outTangent = tangent;
}

ResponseCurve VehicleUtils::CreateCurve(const std::vector<CurveKey>& curveKeys,
                                        CurveSmooth curveSmooth) {
  std::vector<CurveKey> keys = curveKeys;
  if (curveSmooth != CurveSmooth::Free) {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const float span = keys[i + 1].time - keys[i].time;
      const float slope = span != 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
      if (i == 0) keys[i].inTangent = keys[i].outTangent;
    }
  }
  ResponseCurve curve(std::move(keys));
  if (curveSmooth == CurveSmooth::Auto) {
    // Smoothing reads only times and values, so the order in which keys are smoothed does not
    // matter.
    for (int i = 0; i < static_cast<int>(curve.keys().size()); ++i) curve.SmoothTangents(i, 0);
  }
  return curve;
}
