// DestroyChild: collect and remove the images.
#include "course/DestroyChild.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// Gathers the images on and below the object at each enable and destroys only those components.
STUNT_REGISTER_COMPONENT(DestroyChild, "DestroyChild")

void DestroyChild::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("CoinsArrays", CoinsArrays);
}

void DestroyChild::OnEnable() {
  // Drops the references left by an earlier enable.
  CoinsArrays.clear();
  for (platform::Image* image : gameObject().GetComponentsInChildren<platform::Image>()) {
    CoinsArrays.emplace_back(image);
    world().Destroy(image);
  }
}
