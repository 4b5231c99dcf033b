// RaceFinishLine: a copy of the finish trigger that stays for the racers.
#include "race/RaceFinishLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "race/VehicleStats.h"

STUNT_REGISTER_COMPONENT(RaceFinishLine, "RaceFinishLine")

void RaceFinishLine::OnStart() {
  Place();
}

void RaceFinishLine::OnFrame() {
  // The level shows its finish on its first frame; once the line is laid this is a test of one
  // reference.
  if (!line_) Place();
}

void RaceFinishLine::Place() {
  platform::GameObject* finish = world().FindWithTag("Finish");
  if (!finish) return;
  const auto* box = finish->GetComponent<platform::BoxCollider>();
  if (!box || !box->isTrigger()) {
    platform::Log::Error("RaceFinishLine: the finish ", finish->path(),
                         " has no trigger box; the racers cannot finish");
    SetEnabled(false);
    return;
  }
  // Placed before the collider exists, so the line is a plain static trigger.
  transform().SetPositionAndRotation(finish->transform().position(),
                                     finish->transform().rotation());
  transform().SetLocalScale(finish->transform().lossyScale());
  auto* line = gameObject().AddComponent<platform::BoxCollider>();
  line->SetSize(box->size());
  line->SetCenter(box->center());
  line->SetIsTrigger(true);
  line_ = line;
}

void RaceFinishLine::OnTriggerEnter(platform::Collider& other) {
  if (auto* racer = other.gameObject().GetComponentInParent<VehicleStats>()) {
    racer->TargetReached();
  }
}
