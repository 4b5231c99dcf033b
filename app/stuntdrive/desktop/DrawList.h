// DrawList: what one frame shows, in plain values — the 3D meshes with their camera, light and
// fog, then the UI quads and texts on top. The front end fills it from the world and the
// renderers draw it, so drawing knows nothing of components.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace app {

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Plane, Quad };

struct MeshDraw {
  MeshShape shape = MeshShape::Box;
  glm::mat4 model{1.0f};
  platform::Color color;
};

struct SceneView {
  glm::mat4 view{1.0f};  // world -> camera (left-handed: +Z forward)
  glm::mat4 projection{1.0f};
  platform::Color background{0.45f, 0.65f, 0.9f, 1};
  platform::Vector3 lightDirection{-0.4f, -1.0f, 0.3f};
  platform::Color lightColor{1, 1, 1, 1};
  platform::Color ambient{0.35f, 0.35f, 0.4f, 1};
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
  /// In drawing order: later items are on top.
  struct UiItem {
    bool isText = false;
    UiQuad quad;
    UiText text;
  };
  std::vector<UiItem> ui;

  void Clear() {
    meshes.clear();
    ui.clear();
  }
};

}  // namespace app
