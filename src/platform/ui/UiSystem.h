// UiSystem: the canvases of the world, the screen they cover, the draw list and the pointer.
//
// Draw order: root canvases by sort order (ties in the order they were enabled), each drawn
// depth first in hierarchy order, so later siblings draw over earlier ones. In OnInput the
// pointer is hit-tested against that list from the top: the top-most graphic that catches the
// pointer (a raycast target whose canvas groups block raycasts) decides; its nearest selectable
// (on it or above it) gets the press when interactable, and a non-interactable one swallows it.
// A click is a press and a release on the same selectable; a release elsewhere only ends the
// press.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Canvas;
class Graphic;
class Selectable;
class World;

/// One graphic to draw: its screen rect and the alpha of the canvas groups above it.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;
  float groupAlpha = 1;
  bool blocksRaycasts = true;
};

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  /// Screen size in pixels (the front end reports its window; 1280 x 720 until then).
  Vector2 screenSize() const { return screen_; }
  void SetScreenSize(Vector2 size) { screen_ = size; }

  void OnInput() override { ProcessPointer(); }
  /// Handles this frame's pointer once; later calls in the same frame do nothing (virtual
  /// buttons call it so that a press reaches them in the frame it happens).
  void ProcessPointer();

  /// Every graphic to draw this frame, bottom first; rebuilt on each call.
  const std::vector<UiDrawItem>& DrawList();
  /// The top-most graphic that catches the pointer at `point`, or null; a graphic with no
  /// area (scaled to zero) catches nothing.
  Graphic* Raycast(Vector2 point);
  /// The interactable selectable a press at `point` would reach, or null.
  Selectable* HitTest(Vector2 point);
  /// The selectable being pressed, if any.
  Selectable* pressed() const { return pressed_.Get(); }

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  void Build();
  void Visit(const Transform& t, const Canvas& canvas, const struct UiVisitState& state);

  World& world_;
  Vector2 screen_{1280, 720};
  std::vector<Canvas*> canvases_;  // enabled canvases, in enable order
  std::vector<Canvas*> order_;     // root canvases in draw order (scratch)
  std::vector<UiDrawItem> items_;
  Ref<Selectable> pressed_;
  int64_t processedFrame_ = -1;
};

}  // namespace platform
