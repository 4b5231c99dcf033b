// NewsPanel: the news panel that slides in over the main menu (it presents the ball match).
// Hidden, it is see-through and lets every click pass; shown, it fades in while its body rises
// from below the screen, then its content fades in, and its close button pops in 3 s later.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

class NewsPanel : public platform::Component {
  STUNT_COMPONENT(NewsPanel, platform::Component)

 public:
  /// The first panel created; a later one destroys itself.
  static inline platform::Ref<NewsPanel> instance;

  static void Describe(platform::TypeBuilder<NewsPanel>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `instance` (or removes a second panel), then hides.
  void OnCreate() override;

  /// Slides the panel in, when there is news.
  void Show();
  /// See-through, not interactable and not blocking input.
  void Hide();

  /// Seconds of each step of the entrance, and the wait before the close button.
  static constexpr float kStepSeconds = 0.25f;
  static constexpr float kCloseButtonDelay = 3.0f;
  /// Where the body starts, in screen pixels below the bottom edge.
  static constexpr float kStartBelowScreen = -200.0f;

  platform::Ref<platform::CanvasGroup> canvasGroup;
  /// The sliding body.
  platform::Ref<platform::RectTransform> panel;
  platform::Ref<platform::CanvasGroup> contentCanvasGroup;
  platform::Ref<platform::GameObject> closeBttn;
  /// There is news to show.
  bool newsExist = true;

 private:
  void KillTweens();
};
