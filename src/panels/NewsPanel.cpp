// NewsPanel: the entrance sequence and the see-through hidden state.
#include "panels/NewsPanel.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/TweenSystem.h"
#include "platform/services/Services.h"

// Runs the panel's entrance as a chain of tweens and keeps its hidden state as zero alpha instead
// of an inactive object. `OnCreate` claims the shared `instance` and hides the panel. `Show` then
// starts the chain, in which the content and the close button are each begun from the completion
// callback of the stage before. `Hide` and `Show` both kill running tweens first, so leftovers of
// one do not disturb the other.
STUNT_REGISTER_COMPONENT(NewsPanel, "NewsPanel")

namespace {
const bool g_newsPanelRegistered =
    platform::ProcessStatics::Register("NewsPanel", [] { NewsPanel::instance = nullptr; });
}  // namespace

void NewsPanel::Describe(platform::TypeBuilder<NewsPanel>& t) {
  (void)g_newsPanelRegistered;
  t.Method("Show", &NewsPanel::Show);
  t.Method("Hide", &NewsPanel::Hide);
}

void NewsPanel::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("canvasGroup", canvasGroup);
  v("panel", panel);
  v("contentCanvasGroup", contentCanvasGroup);
  v("closeBttn", closeBttn);
  v("newsExist", newsExist);
}

void NewsPanel::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    // A duplicate removes its whole game object, yet still runs the `Hide` below, because this
    // branch does not return.
    world().Destroy(&gameObject());
  }
  Hide();
}

void NewsPanel::KillTweens() {
  platform::TweenSystem& tweens = world().System<platform::TweenSystem>();
  if (canvasGroup) tweens.Kill(*canvasGroup);
  if (panel) tweens.Kill(*panel);
  if (contentCanvasGroup) tweens.Kill(*contentCanvasGroup);
  if (closeBttn) tweens.Kill(*closeBttn);
}

// Kills the tweens before writing alpha, or a fade still running could bring the panel back into
// view.
void NewsPanel::Hide() {
  KillTweens();
  if (platform::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
    group->alpha = 0;
  } else {
    platform::Log::Error("NewsPanel ", gameObject().path(), ": canvasGroup is not assigned");
  }
  if (platform::CanvasGroup* content = contentCanvasGroup.Get()) content->alpha = 0;
}

void NewsPanel::Show() {
  if (!newsExist) return;
  platform::CanvasGroup* group = canvasGroup.Get();
  platform::RectTransform* body = panel.Get();
  // Checked before anything changes, so a missing reference leaves the panel as it was instead of
  // half shown.
  if (!group || !body || !contentCanvasGroup || !closeBttn) {
    platform::Log::Error("NewsPanel ", gameObject().path(),
                         ": canvasGroup, panel, contentCanvasGroup and closeBttn must be set");
    return;
  }
  KillTweens();
  // An earlier showing leaves the button at scale 1, so it is shrunk again before the new
  // entrance.
  closeBttn->transform().SetLocalScale(platform::Vector3(0));
  group->interactable = true;
  group->blocksRaycasts = true;

  const platform::Application& app = world().services().application;
  const float halfWidth = static_cast<float>(app.ScreenWidth() / 2);
  const float halfHeight = static_cast<float>(app.ScreenHeight() / 2);
  body->SetScreenPosition({halfWidth, kStartBelowScreen});
  // The move runs in anchored coordinates, so the screen centre is converted first: 1920 by 1080
  // pixels gives {960, 540} as input.
  const platform::Vector2 centre = body->AnchoredPositionFor({halfWidth, halfHeight});

  platform::TweenSystem& tweens = world().System<platform::TweenSystem>();
  tweens.AnchoredMove(*body, centre, kStepSeconds);
  // Counted from `Show`, the group is opaque at 0.25 s and the content at 0.5 s; the button starts
  // at about 3.5 s and settles at 3.75 s.
  tweens.Fade(*group, 1, kStepSeconds).OnComplete(*this, [this] {
    if (!contentCanvasGroup) return;
    platform::TweenSystem& next = world().System<platform::TweenSystem>();
    next.Fade(*contentCanvasGroup, 1, kStepSeconds).OnComplete(*this, [this] {
      if (!closeBttn) return;
      world()
          .System<platform::TweenSystem>()
          .Scale(closeBttn->transform(), platform::Vector3(1), kStepSeconds)
          .From(platform::Vector3(3))
          .SetDelay(kCloseButtonDelay)
          .SetEase(platform::Ease::OutBounce);
    });
  });
}
