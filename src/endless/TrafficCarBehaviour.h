// TrafficCarBehaviour: a car of the simple endless traffic. It drives straight ahead, goes
// back to its pool at the end of the road, and ends the run when it touches the player's car
// (unless it is an item, which passes through).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/fx/AudioClip.h"
#include "platform/physics/RigidBody.h"

class TrafficCarBehaviour : public platform::Component {
  STUNT_COMPONENT(TrafficCarBehaviour, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<TrafficCarBehaviour>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  void SoundDelay();
  void OnDestroyCar();
  void DestroyCarfalse();

  /// Forward speed, m/s.
  float CarSpeed = 15;
  platform::TemplateRef DestroyCar;
  platform::AudioClipRef GlassBreakSound;
  platform::Ref<platform::GameObject> destroyercar;
  bool Items = false;
  platform::Ref<platform::RigidBody> playerRb;

 private:
  void ReturnToPool();
};
