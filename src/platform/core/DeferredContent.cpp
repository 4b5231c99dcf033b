// DeferredContent: building the content on first activation.
#include "platform/core/DeferredContent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace platform {

// Builds a named template's children under this object, or under a chosen descendant, when
// OnCreate runs; if either look-up fails it logs and builds nothing.
STUNT_REGISTER_COMPONENT(DeferredContent, "DeferredContent")

void DeferredContent::Reflect(FieldVisitor& v) {
  v("content", content);
  v("under", under);
}

void DeferredContent::OnCreate() {
  // The template is looked up before the place, so when both are wrong only the missing template
  // is logged.
  Template* tmpl = Assets<Template>::Find(content);
  if (!tmpl) {
    Log::Error("Deferred content not found: ", content, " on ", gameObject().path());
    return;
  }
  Transform* place = under.empty() ? &transform() : transform().Find(under);
  if (!place) {
    Log::Error("Deferred content has no place: ", under, " under ", gameObject().path());
    return;
  }
  world().InstantiateChildren(*tmpl, *place);  // a broken template: the loader says why
}

}  // namespace platform
