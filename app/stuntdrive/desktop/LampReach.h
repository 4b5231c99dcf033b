// LampReach: whether a lamp or headlight can light any part of a bounding sphere — within its
// range and, for a spot light, inside its cone (a cone of rays cut off at the range). The draw
// list builder asks it for every mesh near a light, so it is cheap and allocates nothing.
#pragma once

#include "desktop/DrawList.h"

namespace app {

class LampReach {
 public:
  explicit LampReach(const PointLight& light);
  bool Reaches(const platform::Vector3& center, float radius) const;

 private:
  platform::Vector3 position_, direction_;
  float range_;
  bool spot_;
  float cos_, sin_;  // of the cone's half-angle
};

}  // namespace app
