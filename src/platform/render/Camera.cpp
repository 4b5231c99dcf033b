// Camera: registration for the main-camera look-up and the view maths.
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

STUNT_REGISTER_COMPONENT(Camera, "Camera")

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;  // a camera leaves the list when it is disabled
  return cameras;
}
}  // namespace

const EnumInfo& DescribeEnum(CameraClear*) {
  static const EnumInfo info{"CameraClear", {{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}}};
  return info;
}

void Camera::Reflect(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClip", nearClip);
  v("farClip", farClip);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  v("depth", depth);
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::Main() {
  for (Camera* c : Enabled()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return Enabled().empty() ? nullptr : Enabled().front();
}

Camera* Camera::Current() {
  Camera* shown = nullptr;
  for (Camera* c : Enabled()) {  // in the order they were enabled
    if (!shown || c->depth >= shown->depth) shown = c;
  }
  return shown;
}

glm::mat4 Camera::ViewMatrix() const {
  // The world is left-handed (+X right, +Y up, +Z forward), so the view is too.
  const Transform& t = transform();
  const Vector3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screen) const {
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = ProjectionMatrix(aspect) * view;
  const float w = clip.w != 0 ? clip.w : 1e-6f;
  const Vector2 ndc{clip.x / w, clip.y / w};
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

}  // namespace platform
