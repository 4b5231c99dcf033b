// EnableDisableEventHandler: running the bound calls.
#include "ads/EnableDisableEventHandler.h"

#include "ads/VEX_AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Runs lists of calls that name a target object and a method, looking the method up by name on
// each of the target's components. ShowBanner and HideBanner are registered by name too, so such a
// call can reach them, and they pass straight on to VEX_AdsManager.
STUNT_REGISTER_COMPONENT(EnableDisableEventHandler, "EnableDisableEventHandler")

void EnableDisableEventHandler::Describe(platform::TypeBuilder<EnableDisableEventHandler>& t) {
  t.Method("ShowBanner", &EnableDisableEventHandler::ShowBanner);
  t.Method("HideBanner", &EnableDisableEventHandler::HideBanner);
}

void EnableDisableEventHandler::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("OnEnableEvent", OnEnableEvent);
  v("OnDisableEvent", OnDisableEvent);
}

void EnableDisableEventHandler::ShowBanner() {
  VEX_AdsManager::ShowBanner();
}
void EnableDisableEventHandler::HideBanner() {
  VEX_AdsManager::HideBanner();
}

void EnableDisableEventHandler::Run(const std::vector<Call>& calls) {
  for (size_t i = 0; i < calls.size(); ++i) {
    platform::GameObject* target = calls[i].target.Get();
    const std::string& method = calls[i].method;
    if (!target) {
      platform::Log::Warning("EnableDisableEventHandler on ", gameObject().path(), ": call to ",
                             method, " has no target");
      // A missing target skips this call only; the rest of the list still runs.
      continue;
    }
    bool called = false;
    // Index loop and a handle check: a call may add components or destroy the target.
    const platform::Handle self = target->handle();
    for (size_t c = 0; c < target->components().size(); ++c) {
      platform::Component* component = target->components()[c].get();
      // The search does not stop at the first match: two components with the method are both
      // called.
      if (!component->Type().FindMethod(method)) continue;
      // Set before the call, so if the call destroys the target, the warning below, which reads
      // target->path(), is not reached.
      called = true;
      component->Call(method);
      // Once the target is gone its component list must not be read again; the outer loop goes on
      // with the next call.
      if (!platform::Object::Resolve(self)) break;
    }
    if (!called) {
      platform::Log::Warning("EnableDisableEventHandler on ", gameObject().path(), ": ",
                             target->path(), " has no method ", method);
    }
  }
}
