// DrawList: what one frame shows, in plain values — the sky, the 3D meshes with their camera,
// lights, shadows and fog, the particles, then the UI quads and texts on top. The front end
// fills it from the world and the renderers draw it, so drawing knows nothing of components.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Model;
class Sprite;
}  // namespace platform

namespace app {

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Plane, Quad };

/// How the lamps and headlights of the view light a mesh: not at all (out of their reach),
/// at its corners (small meshes: the light changes little across them) or at every pixel.
enum class LampLighting { None, PerVertex, PerPixel };

struct MeshDraw {
  MeshShape shape = MeshShape::Box;
  const platform::Model* mesh = nullptr;  // set: this model instead of the primitive
  glm::mat4 model{1.0f};
  platform::Color color;
  platform::Color emission{0, 0, 0, 1};
  bool inView = true;        // false: drawn into the shadow map only
  bool castsShadow = false;  // into the sun's shadow map
  LampLighting lamps = LampLighting::None;
  float distance = 0;  // from the eye to the nearest point of its bounds
};

/// A point light (`cosOuter` below -1) or a spot light.
struct PointLight {
  platform::Vector3 position{0, 0, 0};
  platform::Vector3 direction{0, 0, 1};
  platform::Color color;
  float range = 10;
  float cosOuter = -2;
};

struct ParticleDraw {
  platform::Vector3 position{0, 0, 0};
  float size = 1;
  platform::Color color;
};

/// A soft dark patch on the ground: its middle and half extents along its two axes.
struct BlobDraw {
  platform::Vector3 center{0, 0, 0}, across{1, 0, 0}, along{0, 0, 1};
  float darkness = 0.5f;
};

struct SceneView {
  glm::mat4 view{1.0f};  // world -> camera (left-handed: +Z forward)
  glm::mat4 projection{1.0f};
  platform::Color background{0.45f, 0.65f, 0.9f, 1};
  bool sky = false;  // draw the sky gradient instead of clearing to the background
  platform::Color zenith{0.36f, 0.58f, 0.9f, 1}, horizon{0.78f, 0.87f, 0.96f, 1};
  platform::Vector3 lightDirection{-0.4f, -1.0f, 0.3f};
  platform::Color lightColor{1, 1, 1, 1};
  platform::Color ambientSky{0.35f, 0.35f, 0.4f, 1}, ambientGround{0.25f, 0.25f, 0.28f, 1};
  float daylight = 1;
  bool shadows = false;
  glm::mat4 shadowViewProjection{1.0f};
  static constexpr int kMaxLights = 4;
  std::array<PointLight, kMaxLights> lights{};
  int lightCount = 0;
  bool fog = false;
  platform::Color fogColor{0.7f, 0.8f, 0.9f, 1};
  float fogStart = 50, fogEnd = 400;
};

/// A screen rectangle in pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct UiQuad {
  ScreenRect rect;
  platform::Color color;
  const platform::Sprite* sprite = nullptr;  // null: a flat colour
  float fill = 1;                            // 0..1, horizontal fill from the left
};

struct UiTextRun {
  std::string text;
  platform::Color color;
  bool lineBreak = false;  // a break before this run
};

struct UiText {
  ScreenRect rect;
  std::vector<UiTextRun> runs;
  float fontSize = 24;    // pixels
  int align = 1;          // 0 left, 1 centre, 2 right
  int verticalAlign = 1;  // 0 top, 1 middle, 2 bottom
};

struct DrawList {
  SceneView scene;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
  std::vector<BlobDraw> blobs;
  /// In drawing order: later items are on top.
  struct UiItem {
    bool isText = false;
    UiQuad quad;
    UiText text;
  };
  std::vector<UiItem> ui;

  void Clear() {
    meshes.clear();
    particles.clear();
    blobs.clear();
    ui.clear();
  }
};

}  // namespace app
