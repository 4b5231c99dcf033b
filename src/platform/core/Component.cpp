// Component: enable switching, calls by name and routines, forwarded to the world.
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Gives components their enable switch, calls by method name, and routines, mostly by handing the
// work to the owning game object or its world. Scheduling, Call and starting a routine by name
// look the method up in the table of the component's own type and log a name that is not there.
// Whatever reaches the world goes through gameObject_, so the component must be attached to an
// object first.
const ComponentType& Component::StaticType() {
  static const ComponentType type = [] {
    ComponentType t("Component", nullptr, nullptr, 0);
    t.cppType_ = &typeid(Component);
    return t;
  }();
  return type;
}

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
World& Component::world() const {
  return gameObject_->world();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an object, or during destruction, only the flag changes and the world is not told. The
  // same holds for enabling on an inactive object and for disabling a component that is not live.
  if (!gameObject_ || destroying_) return;
  if (on) {
    if (gameObject_->activeInHierarchy()) world().EnableComponent(*this);
  } else {
    if (live_) world().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Schedule(std::string_view method, float delay) {
  // The interval of -1 marks a single call, because ScheduleRepeating repeats for 0 and above. At
  // game time 10, a delay of 2 gives one call due at 12.
  ScheduleRepeating(method, delay, -1);
}

void Component::ScheduleRepeating(std::string_view method, float delay, float interval) {
  const Method* m = Type().FindMethod(method);
  if (!m) {
    Log::Error("Trying to schedule ", Type().name(), ".", method,
               " which is not in its method table");
    return;
  }
  World& w = world();
  // The scheduler keeps the pointer to the method, not a copy, so the method table must outlive
  // the pending call. An interval of 0 repeats once in each FireDue pass, and a call added during
  // a pass waits for a later one, even with no delay.
  w.calls().Add(*this, *m, w.time().gameTime() + delay, interval, interval >= 0);
}

void Component::CancelScheduled() {
  world().calls().Cancel(*this);
}
void Component::CancelScheduled(std::string_view method) {
  world().calls().Cancel(*this, method);
}
bool Component::IsScheduled(std::string_view method) const {
  return world().calls().IsScheduled(*this, method);
}

void Component::SendMessage(std::string_view method, const MethodArg& arg) const {
  gameObject_->SendMessage(method, arg);
}

bool Component::Call(std::string_view method, const MethodArg& arg) {
  const Method* m = Type().FindMethod(method);
  if (!m) {
    Log::Error(Type().name(), " has no method ", method);
    return false;
  }
  if (!m->invoke(*this, arg)) {
    Log::Error("Bad argument for ", Type().name(), ".", method);
    return false;
  }
  return true;
}

RoutineId Component::StartRoutine(Routine routine) {
  return world().routines().Start(*this, std::move(routine));
}

RoutineId StartRoutineOn(Component& owner, Routine routine) {
  return owner.StartRoutine(std::move(routine));
}

RoutineId Component::StartRoutine(std::string_view method, const MethodArg& arg) {
  const Method* m = Type().FindMethod(method);
  // An ordinary method is refused before it runs, since it has no routine whose id could be
  // returned.
  if (!m || !m->isRoutine) {
    Log::Error(Type().name(), " has no routine ", method);
    return {};
  }
  // The method table starts it; the newest routine is that one, unless nothing started (an
  // argument that does not convert), when an older id must not be handed out.
  const RoutineId before = world().routines().LastStarted();
  if (!Call(method, arg)) return {};
  const RoutineId started = world().routines().LastStarted();
  return started == before ? RoutineId{} : started;
}

void Component::StopRoutine(RoutineId id) {
  world().routines().Stop(id);
}
void Component::StopAllRoutines() {
  world().routines().StopOwnedBy(*this);
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

}  // namespace platform
