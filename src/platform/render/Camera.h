// Camera: how the front end views the scene: vertical field of view in degrees, clip planes in
// metres, and what it clears to (the sky material or a solid colour). The main camera is the
// first enabled camera tagged "MainCamera", else the first enabled camera. The current camera
// is the one the screen shows: cameras draw over each other in increasing depth, so it is the
// enabled camera of the greatest depth, and among equals the one enabled last (a start or a
// course camera switched on over the chase camera).
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class CameraClear { Skybox, SolidColor, DepthOnly };
const EnumInfo& DescribeEnum(CameraClear*);

class Camera : public Component {
  STUNT_COMPONENT(Camera, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Vertical, degrees.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  /// Cameras draw in increasing depth.
  float depth = 0;

  /// The main camera, or null when no camera is enabled.
  static Camera* Main();
  /// The camera the screen shows now, or null when no camera is enabled.
  static Camera* Current();

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  /// Screen pixels (origin bottom left) of a world point, and its distance in front of the
  /// camera as z (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;
};

}  // namespace platform
