// UiSystem: draw list, hit tests and pointer presses.
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

// Builds a flat list of graphics from the canvas trees and uses it for both drawing and hit tests,
// so what is seen on top is also what is hit first. Build orders the root canvases and Visit walks
// each tree, passing this state down by value so that siblings do not affect each other. Drawing
// and each hit test rebuild the list, and pointer handling then turns hits into press, release and
// click calls.
struct UiVisitState {
  RectTransform::Frame frame;
  CanvasGroup::Effect group;
};

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas again keeps its first position, which decides ties in sort order.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UiSystem::Visit(const Transform& t, const Canvas& canvas, const UiVisitState& parent) {
  const GameObject& go = t.gameObject();
  // An inactive object hides its whole subtree.
  if (!go.activeSelf()) return;
  UiVisitState state = parent;
  // The canvas object already has its frame from Build, so only its descendants are placed.
  if (&go != &canvas.gameObject()) {
    const RectTransform* r = go.GetComponent<RectTransform>();
    const Vector3 s = t.localScale();
    if (r) {
      state.frame = r->Place(parent.frame, {s.x, s.y});
    } else {
      // Without a rect transform the parent's layout is kept and the local scale works about its
      // centre, matching the default Values in RectTransform.cpp.
      RectTransform::Frame f = parent.frame;
      f.map =
          parent.frame.map.Then({f.layout.center() * (Vector2(1) - Vector2(s.x, s.y)), {s.x, s.y}});
      state.frame = f;
    }
  }
  if (auto* g = go.GetComponent<CanvasGroup>()) state.group = g->Apply(parent.group);
  for (auto& c : go.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->enabled()) continue;
    items_.push_back({graphic, &canvas, state.frame.map.Apply(state.frame.layout),
                      state.group.alpha, state.group.blocksRaycasts});
  }
  // Children come after their parent's own graphics and so draw over them.
  for (const Transform* child : t.children()) Visit(*child, canvas, state);
}

void UiSystem::Build() {
  items_.clear();
  order_.clear();
  for (Canvas* c : canvases_) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) order_.push_back(c);
  }
  // Insertion sort: stable, allocation free, and there are only a few canvases.
  for (size_t i = 1; i < order_.size(); ++i) {
    Canvas* c = order_[i];
    size_t j = i;
    // The strict comparison leaves canvases of equal order as they were enabled.
    for (; j > 0 && order_[j - 1]->sortOrder > c->sortOrder; --j) order_[j] = order_[j - 1];
    order_[j] = c;
  }
  for (Canvas* c : order_) {
    UiVisitState root;
    root.frame.layout = {0, 0, screen_.x, screen_.y};
    root.frame.unit = c->ScaleFor(screen_);
    if (auto* g = c->GetComponent<CanvasGroup>()) root.group = g->Apply({});
    Visit(c->transform(), *c, root);
  }
}

// The reference is to the shared list, which Raycast and HitTest also rebuild.
const std::vector<UiDrawItem>& UiSystem::DrawList() {
  Build();
  return items_;
}

Graphic* UiSystem::Raycast(Vector2 point) {
  Build();
  // Backwards, since the last item drawn is on top.
  for (size_t i = items_.size(); i-- > 0;) {
    const UiDrawItem& item = items_[i];
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
    // A graphic scaled to nothing (a button before its entrance) takes no touches.
    if (item.rect.width <= 0 || item.rect.height <= 0) continue;
    if (item.rect.Contains(point)) return item.graphic;
  }
  return nullptr;
}

Selectable* UiSystem::HitTest(Vector2 point) {
  Graphic* top = Raycast(point);
  if (!top) return nullptr;
  Selectable* s = top->gameObject().GetComponentInParent<Selectable>();
  // The search stops at the nearest selectable; one that is not interactable does not pass the
  // press further up.
  return s && s->IsInteractable() ? s : nullptr;
}

void UiSystem::ProcessPointer() {
  const int64_t frame = world_.time().frameCount();
  if (processedFrame_ == frame) return;
  // Marked before any handler runs, so a handler that calls back in this frame returns at once.
  processedFrame_ = frame;
  const Input& in = world_.input();
  if (!in.pointerPressed() && !in.pointerReleased()) return;
  const Vector2 point = in.pointerPosition();
  // Press is handled before release, so a tap that does both within one frame still clicks.
  if (in.pointerPressed()) {
    Selectable* s = HitTest(point);
    pressed_ = s;
    if (s) s->OnPointerDown();
  }
  if (in.pointerReleased()) {
    Selectable* was = pressed_.Get();
    // Cleared before the handlers, so they see no selectable as pressed.
    pressed_ = nullptr;
    if (was) {
      was->OnPointerUp();
      // The up handler may have switched things; the click needs the same selectable still
      // under the pointer and still interactable.
      if (HitTest(point) == was) was->OnPointerClick();
    }
  }
}

}  // namespace platform
