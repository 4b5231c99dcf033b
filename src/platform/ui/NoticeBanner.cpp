// NoticeBanner: a kept canvas with a dark strip and a centred text.
#include "platform/ui/NoticeBanner.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Finds the banner by name and builds it only when the world has none: a root canvas with an image
// strip and, over it, a text of the same shape. Either way the message is then written into the
// child found by name, so later calls just replace the text.
constexpr float kHeight = 32;

RectTransform* TopStrip(GameObject& object) {
  auto* rect = object.AddComponent<RectTransform>();
  // Anchored to both top corners with the pivot on the top edge: a zero width delta spans the
  // parent, and the strip hangs down 32 canvas units.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, kHeight};
  return rect;
}

}  // namespace

void NoticeBanner::Show(World& world, std::string text) {
  GameObject* banner = world.Find(kObjectName);
  if (banner == nullptr) {
    banner = world.CreateObject(kObjectName);
    world.KeepAcrossScenes(*banner);
    banner->AddComponent<Canvas>()->sortOrder = kSortOrder;
    GameObject* strip = world.CreateObject("Strip", &banner->transform());
    TopStrip(*strip);
    auto* back = strip->AddComponent<Image>();
    back->color = {0.1f, 0.05f, 0.05f, 0.85f};
    // A notice only: clicks go through to the screen's own buttons.
    back->raycastTarget = false;
    // Created after the strip, as a later sibling, so that it draws over it.
    GameObject* label = world.CreateObject("Text", &banner->transform());
    TopStrip(*label);
    auto* line = label->AddComponent<Text>();
    line->fontSize = 20;
    line->raycastTarget = false;
    line->alignment = TextAnchor::MiddleCenter;
    // Angle brackets in a message are shown as they are.
    line->richText = false;
    line->color = {1, 0.85f, 0.3f, 1};
  }
  if (Transform* label = banner->transform().Find("Text")) {
    if (auto* line = label->gameObject().GetComponent<Text>()) line->SetText(std::move(text));
  }
}

}  // namespace platform
