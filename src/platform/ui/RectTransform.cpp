// RectTransform: layout from the canvas down the parent chain.
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Turns anchors, pivot, offsets and local scales into screen rectangles. A query climbs the
// parents to the root canvas, takes the screen as the first frame, then places each object inside
// its parent's frame on the way back down. Layout stays unscaled while the scales gather in the
// frame's map, so screen results need both. Nothing is cached: each query walks the chain again.
STUNT_REGISTER_COMPONENT(RectTransform, "RectTransform")

void RectTransform::Reflect(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

namespace {
struct Values {
  Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchoredPosition{0, 0},
      sizeDelta{0, 0};  // these defaults fill the parent
};

RectTransform::Frame PlaceValues(const Values& r, const RectTransform::Frame& parent,
                                 Vector2 scale) {
  const Rect& p = parent.layout;
  const Vector2 aMin = p.min() + r.anchorMin * p.size();
  const Vector2 aMax = p.min() + r.anchorMax * p.size();
  // Along one axis, with a parent from 0 to 1280, anchors and pivot at 0.5, a size delta of 100, a
  // position of 10 and unit 2: size is 200, the reference 640, the pivot 660 and the left edge
  // 560.
  const Vector2 size = (aMax - aMin) + r.sizeDelta * parent.unit;
  const Vector2 reference = aMin + (aMax - aMin) * r.pivot;
  const Vector2 pivotPos = reference + r.anchoredPosition * parent.unit;
  RectTransform::Frame f;
  f.unit = parent.unit;
  f.layout = {pivotPos.x - r.pivot.x * size.x, pivotPos.y - r.pivot.y * size.y, size.x, size.y};
  // Own scale about the pivot, then the parents' maps.
  UiMap self{pivotPos * (Vector2(1) - scale), scale};
  // The offset keeps the pivot still: with pivot 200 and scale 0.5 it is 100, and 200 * 0.5 + 100
  // is 200 again.
  f.map = parent.map.Then(self);
  return f;
}
}  // namespace

RectTransform::Frame RectTransform::Place(const Frame& parent, Vector2 scale) const {
  return PlaceValues({anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}, parent, scale);
}

bool RectTransform::ResolveParent(const Transform& t, Frame& out, int depth) {
  const GameObject& go = t.gameObject();
  // Bounds the recursion; a deeper chain counts as being on no canvas.
  if (depth > 64) return false;
  // A nested canvas does not stop the climb; it is placed like any other element.
  if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    if (!canvas->isActiveAndEnabled()) return false;
    Vector2 screen = go.world().System<UiSystem>().screenSize();
    out.layout = {0, 0, screen.x, screen.y};
    out.map = {};
    out.unit = canvas->ScaleFor(screen);
    return true;
  }
  if (!t.parent()) return false;
  Frame parent;
  if (!ResolveParent(*t.parent(), parent, depth + 1)) return false;
  const RectTransform* r = go.GetComponent<RectTransform>();
  const Vector3 s = t.localScale();
  out = r ? r->Place(parent, {s.x, s.y}) : PlaceValues(Values{}, parent, {s.x, s.y});
  return true;
}

bool RectTransform::Resolve(const GameObject& object, Frame& out) {
  return ResolveParent(object.transform(), out, 0);
}

Rect RectTransform::screenRect() const {
  Frame f;
  if (!Resolve(gameObject(), f)) return {};
  return f.map.Apply(f.layout);
}

Vector2 RectTransform::screenPosition() const {
  Frame f;
  if (!Resolve(gameObject(), f)) return {0, 0};
  const Rect& l = f.layout;
  return f.map.Apply(Vector2(l.x + pivot.x * l.width, l.y + pivot.y * l.height));
}

Vector2 RectTransform::AnchoredPositionFor(Vector2 screenPoint) const {
  const Transform* parentT = transform().parent();
  Frame parent;
  // Without a usable parent frame the current value comes back, so SetScreenPosition changes
  // nothing.
  if (!parentT || !ResolveParent(*parentT, parent, 1)) return anchoredPosition;
  const Rect& p = parent.layout;
  const Vector2 aMin = p.min() + anchorMin * p.size();
  const Vector2 aMax = p.min() + anchorMax * p.size();
  const Vector2 reference = aMin + (aMax - aMin) * pivot;
  // The inverse of PlaceValues. The element's own scale can be ignored because it leaves the pivot
  // in place.
  const Vector2 layoutPoint = parent.map.Inverse(screenPoint);
  return parent.unit != 0 ? (layoutPoint - reference) / parent.unit : anchoredPosition;
}

Vector2 RectTransform::size() const {
  Frame f;
  // The fallback is sizeDelta alone, without the anchors' span, which is unknown here.
  if (!Resolve(gameObject(), f) || f.unit == 0) return sizeDelta;
  return f.layout.size() / f.unit;
}

}  // namespace platform
