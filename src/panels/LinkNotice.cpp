// LinkNotice: the outside link and its on-screen failure notice.
#include "panels/LinkNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Opens an outside link and, when the platform refuses it, shows a message strip that hides itself
// after a while. Open calls Find, which returns the world's existing notice or builds one, and
// then Show, which restarts the hide timer. Show and Hide look the strip up by its child name, so
// that name must match the one used in Find.
STUNT_REGISTER_COMPONENT(LinkNotice, "LinkNotice")

namespace {
constexpr float kStripWidth = 900;
constexpr float kStripHeight = 64;
constexpr float kStripRise = 40;  // above the bottom edge

platform::RectTransform* Strip(platform::GameObject& object) {
  auto* rect = object.AddComponent<platform::RectTransform>();
  // Anchor and pivot both sit at bottom centre, so the strip's lower edge stays 40 units above the
  // parent's at any width.
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, kStripRise};
  rect->sizeDelta = {kStripWidth, kStripHeight};
  return rect;
}
}  // namespace

void LinkNotice::Describe(platform::TypeBuilder<LinkNotice>& t) {
  t.Method("Show", &LinkNotice::Show).Method("Hide", &LinkNotice::Hide);
}

bool LinkNotice::Open(platform::World& world, std::string_view url) {
  if (world.services().application.OpenURL(url)) return true;
  Find(world).Show();
  return false;
}

LinkNotice& LinkNotice::Find(platform::World& world) {
  if (platform::GameObject* found = world.Find(kObjectName)) {
    if (auto* notice = found->GetComponent<LinkNotice>()) return *notice;
  }
  platform::GameObject* root = world.CreateObject(kObjectName);
  root->AddComponent<platform::Canvas>()->sortOrder = kSortOrder;
  platform::GameObject* strip = world.CreateObject("Strip", &root->transform());
  Strip(*strip);
  auto* back = strip->AddComponent<platform::Image>();
  back->color = {0.35f, 0.06f, 0.08f, 0.92f};
  // Lets clicks pass through the strip to whatever lies behind it.
  back->raycastTarget = false;
  platform::GameObject* label = world.CreateObject("Text", &strip->transform());
  auto* rect = label->AddComponent<platform::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors at opposite corners, a zero size difference makes the label fill the strip
  // exactly.
  rect->sizeDelta = {0, 0};
  auto* line = label->AddComponent<platform::Text>();
  line->fontSize = 24;
  line->raycastTarget = false;
  line->alignment = platform::TextAnchor::MiddleCenter;
  line->color = {1, 1, 1, 1};
  line->SetText(kMessage);
  return *root->AddComponent<LinkNotice>();
}

void LinkNotice::Show() {
  if (platform::Transform* strip = transform().Find("Strip")) {
    strip->gameObject().SetActive(true);
  }
  // Drops the hide still pending from an earlier failure, which would otherwise cut this showing
  // short.
  CancelScheduled("Hide");
  Schedule("Hide", kShowSeconds);
}

void LinkNotice::Hide() {
  if (platform::Transform* strip = transform().Find("Strip")) {
    // Only the strip is switched off; the root stays as it is for the next Show.
    strip->gameObject().SetActive(false);
  }
}
