// DeferredContent: building the content on first activation.
#include "platform/core/DeferredContent.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace platform {

STUNT_REGISTER_COMPONENT(DeferredContent, "DeferredContent")

void DeferredContent::Reflect(FieldVisitor& v) {
  v("content", content);
}

void DeferredContent::OnCreate() {
  Template* tmpl = Assets<Template>::Find(content);
  if (!tmpl) {
    Log::Error("Deferred content not found: ", content, " on ", gameObject().path());
    return;
  }
  Transform& self = transform();
  GameObject* holder = world().Instantiate(*tmpl, self.position(), self.rotation(), &self);
  if (!holder) return;  // the loader has said why
  const std::vector<Transform*> children = holder->transform().children();
  for (Transform* child : children) child->SetParent(&self, true);
  world().Destroy(holder);
}

}  // namespace platform
