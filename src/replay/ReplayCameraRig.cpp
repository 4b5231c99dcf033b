// ReplayCameraRig: the three views.
#include "replay/ReplayCameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace {

/// The heading of `rotation` flattened onto the ground; forward when the car points up or down.
platform::Vector3 Heading(const platform::Quaternion& rotation) {
  platform::Vector3 f = rotation * platform::math::kForward;
  f.y = 0;
  // A car pointing almost straight up or down leaves next to no ground component, and dividing by
  // that length would give a wild or invalid direction.
  const float length = glm::length(f);
  return length > 1e-3f ? f / length : platform::math::kForward;
}

}  // namespace

float ReplayCameraRig::Place(platform::Transform& camera, ReplayView view, const RunRecording& run,
                             int track, float time) {
  const ReplayPose car = run.PoseAt(track, time);
  // The camera aims 1 m above the car's position.
  const platform::Vector3 target = car.position + platform::Vector3(0, 1, 0);
  platform::Vector3 eye;
  switch (view) {
    case ReplayView::Chase: {
      // The heading a moment ago, so that the camera swings round after the car, not with it.
      const platform::Vector3 heading = Heading(run.PoseAt(track, time - 0.25f).rotation);
      eye = car.position - heading * kChaseBack + platform::Vector3(0, kChaseUp, 0);
      break;
    }
    case ReplayView::Orbit: {
      const float angle = glm::radians(kOrbitRate * time);
      // The angle comes from `time` alone, so the same moment gives the same orbit position, even
      // after a jump.
      eye = car.position + platform::Vector3(std::sin(angle) * kOrbitRadius, kOrbitUp,
                                             std::cos(angle) * kOrbitRadius);
      break;
    }
    case ReplayView::Trackside: {
      // The spot is kept between calls and chosen anew only once the car is out of its range.
      if (!hasSpot_ || glm::distance(spot_, car.position) > kTracksideRange) {
        // The new spot is taken from where the car will be, so the car drives towards it.
        const ReplayPose ahead = run.PoseAt(track, time + kTracksideAhead);
        const platform::Vector3 heading = Heading(ahead.rotation);
        // A quarter turn on the ground: heading (0, 0, 1) gives side (1, 0, 0).
        const platform::Vector3 side(heading.z, 0, -heading.x);
        spot_ = ahead.position + side * kTracksideSide + platform::Vector3(0, kTracksideUp, 0);
        hasSpot_ = true;
      }
      eye = spot_;
      break;
    }
  }
  camera.SetPosition(eye);
  const float distance = glm::distance(eye, target);
  // Looking at a point that coincides with the eye has no direction, so the old rotation stays.
  if (distance > 1e-3f) camera.LookAt(target);
  if (view != ReplayView::Trackside) return kFieldOfView;
  // The angle that spans `kTracksideFrame` at this distance: the view narrows as the car moves
  // away, which keeps its size in the picture steady until the clamp takes over.
  const float fov = glm::degrees(2 * std::atan(0.5f * kTracksideFrame / std::max(distance, 1.0f)));
  return std::clamp(fov, kNarrowest, kFieldOfView);
}
