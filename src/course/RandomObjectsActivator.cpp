// RandomObjectsActivator: hide all, show one.
#include "course/RandomObjectsActivator.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Makes a fresh random choice among the listed objects whenever the component is enabled. Hiding
// them all first clears the previous choice.
STUNT_REGISTER_COMPONENT(RandomObjectsActivator, "RandomObjectsActivator")

void RandomObjectsActivator::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("objects", objects);
}

void RandomObjectsActivator::OnEnable() {
  if (objects.empty()) {
    platform::Log::Error("RandomObjectsActivator: ", gameObject().name(), " has no objects");
    return;
  }
  for (const platform::Ref<platform::GameObject>& o : objects) {
    if (o) o->SetActive(false);
  }
  // The pick indexes the list directly: with 3 entries it must be 0, 1 or 2.
  const int pick = world().services().random.Range(0, static_cast<int>(objects.size()));
  // Empty entries can be picked too, and then all objects stay hidden.
  if (platform::GameObject* shown = objects[pick].Get()) {
    shown->SetActive(true);
  } else {
    platform::Log::Error("RandomObjectsActivator: ", gameObject().name(), " object ", pick,
                         " is missing");
  }
}
