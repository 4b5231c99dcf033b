// CollectAnimation: icon pool and the two-step flight.
#include "platform/fx/CollectAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Flies pooled icons in two tweens, first to a random spot and then to the target, and counts
// arrivals per flight. Play records the flight, takes icons from the pool and starts the first
// tween of each; its completion starts the second, whose completion calls Arrive. Arrive frees the
// icon and reports it, and the last arrival ends the flight. Tweens carry the flight's id and refs
// to the elements, since the flight list can change and elements can be destroyed while they run.
STUNT_REGISTER_COMPONENT(CollectAnimation, "CollectAnimation")

void CollectAnimation::Describe(TypeBuilder<CollectAnimation>& t) {
  // The cast picks the overload that takes only a count; the bare name would be ambiguous.
  t.Method("Play", static_cast<void (CollectAnimation::*)(int)>(&CollectAnimation::Play));
}

void CollectAnimation::Reflect(FieldVisitor& v) {
  v("iconTemplate", iconTemplate);
  v("iconSprite", iconSprite);
  v("iconSize", iconSize);
  v("target", target);
  v("popPosition", popPosition);
  v("popFrom", popFrom);
  v("spread", spread);
  v("spreadDuration", spreadDuration);
  v("moveDuration", moveDuration);
  v("stagger", stagger);
  v("spreadEase", spreadEase);
  v("moveEase", moveEase);
  v("seed", seed);
}

float CollectAnimation::Random01() {
  // Zero would keep this generator at zero for good, so it marks the unseeded state, and the low
  // bit is set to make the first state nonzero.
  if (rng_ == 0) rng_ = static_cast<uint32_t>(seed) * 2654435761u | 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly, so the result stays below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

Vector2 CollectAnimation::popPoint() const {
  if (RectTransform* r = popFrom.Get()) return r->screenPosition();
  return popPosition;
}

int CollectAnimation::flying() const {
  int n = 0;
  // An icon destroyed in flight can leave its entry busy, so the object is tested as well.
  for (const Icon& i : icons_) n += (i.busy && i.object) ? 1 : 0;
  return n;
}

GameObject* CollectAnimation::TakeIcon(const Template* tmpl) {
  for (Icon& i : icons_) {
    // Only icons made from the same template are reused; a null template matches those made from
    // the sprite.
    if (!i.busy && i.object && i.tmpl == tmpl) {
      i.busy = true;
      return i.object.Get();
    }
  }
  GameObject* go = nullptr;
  if (tmpl) {
    go = world().Instantiate(*tmpl, Vector3(0), math::Identity(), &transform());
  } else if (iconSprite) {
    go = world().CreateObject("CollectIcon", &transform());
    go->AddComponent<Image>()->sprite = iconSprite;
  }
  if (!go) return nullptr;
  RectTransform* r = go->GetComponent<RectTransform>();
  if (!r) {
    r = go->AddComponent<RectTransform>();
    // iconSize applies only when the transform is added here; a template that brings its own keeps
    // its size.
    r->sizeDelta = iconSize;
  }
  r->anchorMin = r->anchorMax = {0, 0};
  icons_.push_back({go, tmpl, true});
  return go;
}

void CollectAnimation::Play(int count) {
  Play(count, popPoint());
}

void CollectAnimation::Play(int count, Vector2 from) {
  Play(count, from, target.Get(), iconTemplate.Get());
}

void CollectAnimation::Play(int count, Vector2 from, RectTransform* to, const Template* icon,
                            std::function<void(int)> arrived, std::function<void()> done) {
  if (count <= 0) return;
  if (!to) {
    Log::Error("CollectAnimation ", gameObject().path(), " has no target to fly to");
    return;
  }
  if (!icon && !iconSprite) {
    Log::Error("CollectAnimation ", gameObject().path(), " has no icon template or sprite");
    return;
  }
  const uint32_t id = nextFlight_++;
  // The flight must be listed before the loop, because a failed icon calls Arrive from inside it.
  flights_.push_back({id, count, 0, std::move(arrived), std::move(done)});
  TweenSystem& tweens = world().System<TweenSystem>();
  Ref<RectTransform> targetRef(to);
  for (int i = 0; i < count; ++i) {
    GameObject* go = TakeIcon(icon);
    if (!go) {
      Log::Error("CollectAnimation ", gameObject().path(), " could not make an icon");
      // A failed icon still counts as arrived; otherwise the flight would never reach its count
      // and its end would not be reported.
      Arrive(id, i, nullptr);
      continue;
    }
    go->SetActive(true);
    Ref<RectTransform> rect(go->GetComponent<RectTransform>());
    rect->SetScreenPosition(from);
    const float angle = 2 * float(M_PI) * Random01();
    // The square root spreads the spots evenly over the disc instead of crowding the middle: a
    // random 0.25 lands at half the radius, which encloses a quarter of the area.
    const float radius = spread * std::sqrt(Random01());
    const Vector2 spot = from + radius * Vector2(std::cos(angle), std::sin(angle));
    tweens
        .Float(
            0, 1, spreadDuration,
            [rect, from, spot](float f) {
              if (RectTransform* r = rect.Get()) r->SetScreenPosition(glm::mix(from, spot, f));
            },
            go)
        .SetEase(spreadEase)
        .OnComplete(*this, [this, rect, spot, targetRef, id, i] {
          world()
              .System<TweenSystem>()
              .Float(
                  0, 1, moveDuration,
                  [rect, spot, targetRef](float f) {
                    RectTransform* r = rect.Get();
                    RectTransform* t = targetRef.Get();
                    // The target's position is read at every step, so icons follow a target that
                    // moves. If either element is gone, the step does nothing.
                    if (r && t) r->SetScreenPosition(glm::mix(spot, t->screenPosition(), f));
                  },
                  rect.Get())
              .SetEase(moveEase)
              .SetDelay(stagger * float(i))
              .OnComplete(*this, [this, id, i, rect] {
                // A destroyed icon is passed as null, so its arrival is still counted.
                Arrive(id, i, rect ? &rect->gameObject() : nullptr);
              });
        });
  }
}

void CollectAnimation::Arrive(uint32_t flight, int index, GameObject* icon) {
  if (icon) {
    // The icon goes back to the pool before the callbacks run, so a flight started from one can
    // already use it.
    icon->SetActive(false);
    for (Icon& i : icons_) {
      if (i.object == icon) i.busy = false;
    }
  }
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [flight](const Flight& f) { return f.id == flight; });
  if (it == flights_.end()) return;
  ++it->arrived;
  if (it->onArrived) it->onArrived(index);
  onItemArrived.Invoke(index);
  // The callbacks may start flights; look the flight up again before using it.
  it = std::find_if(flights_.begin(), flights_.end(),
                    [flight](const Flight& f) { return f.id == flight; });
  if (it == flights_.end() || it->arrived < it->count) return;
  // The callback is moved out and the flight erased first, so that `done` may start new flights
  // without touching an entry that is about to go.
  std::function<void()> done = std::move(it->onDone);
  flights_.erase(it);
  if (done) done();
  onComplete.Invoke();
}

}  // namespace platform
