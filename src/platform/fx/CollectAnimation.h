// CollectAnimation: flies coin icons across the canvas: N icons pop out at a screen point,
// spread to random spots around it, then, one after the other, fly to a target element (the
// coin counter). Each arrival and the end of the flight can be listened to. Icons are copies of
// `iconTemplate`, or plain images of `iconSprite`, made as children of this object on first
// use and reused afterwards. Flights use the tween system and may overlap.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/fx/Ease.h"
#include "platform/ui/Sprite.h"

namespace platform {

class RectTransform;

class CollectAnimation : public Component {
  STUNT_COMPONENT(CollectAnimation, Component)

 public:
  static void Describe(TypeBuilder<CollectAnimation>& t);
  void Reflect(FieldVisitor& v) override;

  TemplateRef iconTemplate;
  SpriteRef iconSprite;
  /// Canvas units.
  Vector2 iconSize{60, 60};
  Ref<RectTransform> target;
  /// Where icons pop out (screen pixels), unless `popFrom` names an element to pop from.
  Vector2 popPosition{640, 360};
  Ref<RectTransform> popFrom;
  /// Radius of the spread, screen pixels.
  float spread = 120;
  float spreadDuration = 0.3f;
  float moveDuration = 0.6f;
  /// Seconds between two icons leaving for the target.
  float stagger = 0.06f;
  Ease spreadEase = Ease::OutQuad;
  Ease moveEase = Ease::InQuad;
  int seed = 1;

  /// Called with the icon's number (0 ...) as each icon arrives, then at the end.
  Event<int> onItemArrived;
  Event<> onComplete;

  /// Flies `count` icons from the pop position to `target`.
  void Play(int count);
  void Play(int count, Vector2 fromScreenPoint);
  /// Flies to `to` with `icon` instead of the configured ones (null keeps them); the callbacks
  /// run for this flight only, besides the events.
  void Play(int count, Vector2 fromScreenPoint, RectTransform* to, const Template* icon,
            std::function<void(int)> arrived = {}, std::function<void()> done = {});
  /// Icons in flight now.
  int flying() const;
  /// Screen point the icons pop from now.
  Vector2 popPoint() const;

 private:
  struct Icon {
    Ref<GameObject> object;
    const Template* tmpl = nullptr;
    bool busy = false;
  };
  struct Flight {
    uint32_t id = 0;
    int count = 0;
    int arrived = 0;
    std::function<void(int)> onArrived;
    std::function<void()> onDone;
  };
  GameObject* TakeIcon(const Template* tmpl);
  void Arrive(uint32_t flight, int index, GameObject* icon);
  float Random01();

  std::vector<Icon> icons_;
  std::vector<Flight> flights_;
  uint32_t nextFlight_ = 1;
  uint32_t rng_ = 0;
};

}  // namespace platform
