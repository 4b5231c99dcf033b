// MovingPlatform: a moving or turning deck that carries the car. The first car (physics layer
// 8) that drives onto it is put under the deck, so it rides along; when it leaves, it is let go
// again and drives off with the deck's speed. A deck carries one car, once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class MovingPlatform : public platform::Component {
  STUNT_COMPONENT(MovingPlatform, platform::Component)

 public:
  /// The physics layer of the cars.
  static constexpr int kCarLayer = 8;

  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  /// The car being carried (or that was; the object of its rigid body); kept after it left.
  platform::Ref<platform::GameObject> objectCatched;
};
