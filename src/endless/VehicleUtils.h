// VehicleUtils: unit factors of the endless driving (km/h, m/s, mph, rpm, kN) and a builder of
// response curves from key points with linear or smoothed tangents.
#pragma once

#include <utility>
#include <vector>

/// One key point of a response curve: value at a time, with its tangents and weights.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  float inWeight = 0;
  float outWeight = 0;
};

/// A curve through its keys, cubic Hermite between neighbours, flat beyond the ends.
class ResponseCurve {
 public:
  explicit ResponseCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
  float Evaluate(float time) const;
  /// Sets every key's tangents from its neighbours (the standard smoothing; `weight` 0 gives
  /// the neighbours' slope across the key).
  void SmoothTangents(int index, float weight);
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

class VehicleUtils {
 public:
  VehicleUtils() = delete;

  static constexpr float ToKiloNewtons = 0.001f;
  static constexpr float ToRPM = 9.549296f;
  static constexpr float ToKmh = 3.6f;
  static constexpr float ToMph = 2.2369354f;
  static constexpr float ToMetersPerSecs = 1.0f / ToKmh;

  enum class CurveSmooth { Free = 0, Linear = 1, Auto = 2 };

  /// A new curve from a copy of `curveKeys`: Linear and Auto set each pair's facing tangents to
  /// the slope between them (and the first key's in tangent to its out tangent); Auto then
  /// smooths every key; Free keeps the tangents given.
  static ResponseCurve CreateCurve(const std::vector<CurveKey>& curveKeys, CurveSmooth curveSmooth);
};
