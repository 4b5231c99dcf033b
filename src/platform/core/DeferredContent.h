// DeferredContent: builds the children of a template under its object the first time the object
// is active, and never for an object destroyed before that. A scene can then hold many large
// subtrees of which only one is ever used (a level scene with every course of its mode) and pay
// only for the one it keeps:
//   {"name": "Course_07", "active": false,
//    "components": [{"type": "DeferredContent", "fields": {"content": "CourseBody_07"}}]}
// The content template's root is only a holder: its children become the object's children, in
// order, at their local poses. The name is looked up when the content is built, so the scene
// load reads none of the deferred templates; a name that finds no template is logged then.
// With `under` ("Finish", "A/B") the content goes under that descendant instead: a placed child
// that other objects refer to can carry looks that only the kept copy pays for. Several holders
// on one object build in their component order.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class DeferredContent : public Component {
  STUNT_COMPONENT(DeferredContent, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;

  std::string content;
  /// The descendant that receives the content, by relative path; empty for the object itself.
  std::string under;
};

}  // namespace platform
