// RectTransform: where a canvas element sits inside its parent's rect: anchors (fractions of the
// parent), a pivot (fraction of its own size), the pivot's offset from the anchors and the size
// beyond the anchors, both in canvas units (pixels of the reference resolution when the canvas
// scales with the screen). The object's local scale scales the rect about its pivot; rotation
// is left to the renderer and does not change layout or hits.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
  STUNT_COMPONENT(RectTransform, Component)

 public:
  void Reflect(FieldVisitor& v) override;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  /// Pivot relative to the anchors' reference point, canvas units.
  Vector2 anchoredPosition{0, 0};
  /// Size added to the anchors' span, canvas units (the size itself when the anchors meet).
  Vector2 sizeDelta{100, 100};

  /// Layout state handed down the hierarchy: the unscaled rect in screen pixels, the map of
  /// local scales to the screen, and screen pixels per canvas unit.
  struct Frame {
    Rect layout;
    UiMap map;
    float unit = 1;
  };
  /// The frame of an element with these values inside `parent` (with `scale` its local scale).
  Frame Place(const Frame& parent, Vector2 scale) const;
  /// The frame of `object` from its canvas down; false when it is on no active canvas. An
  /// object without a rect transform fills its parent.
  static bool Resolve(const GameObject& object, Frame& out);

  /// The rect on screen in pixels (origin at the bottom left); empty when not on a canvas.
  Rect screenRect() const;
  /// The pivot on screen.
  Vector2 screenPosition() const;
  /// The anchored position that puts the pivot at `screenPoint`.
  Vector2 AnchoredPositionFor(Vector2 screenPoint) const;
  void SetScreenPosition(Vector2 screenPoint) {
    anchoredPosition = AnchoredPositionFor(screenPoint);
  }
  /// Size in canvas units (anchors' span plus sizeDelta).
  Vector2 size() const;

 private:
  static bool ResolveParent(const Transform& t, Frame& out, int depth);
};

}  // namespace platform
