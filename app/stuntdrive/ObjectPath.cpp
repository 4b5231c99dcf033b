// Object path resolution for scenarios.
#include "ObjectPath.h"

#include "platform/core/World.h"

namespace app {

// Turns the path text of a scenario line into a live object, and a type name into a component on
// that object. The path's first character chooses the lookup: a type search, a tag search or a
// plain path search. Failure is a null return with the reason in the error string, which is left
// alone on success.
platform::GameObject* FindObject(platform::World& world, std::string_view path,
                                 std::string& error) {
  platform::GameObject* found = nullptr;
  if (path.starts_with("@")) {
    std::string_view rest = path.substr(1);
    // Without a slash the position is npos, so the whole rest is the type name. For "@Car/Body"
    // the slash is at 3, giving type "Car" and child path "Body".
    size_t slash = rest.find('/');
    std::string_view typeName = rest.substr(0, slash);
    const platform::ComponentType* type = platform::ComponentType::Find(typeName);
    if (!type) {
      error = "no component type " + std::string(typeName);
      return nullptr;
    }
    for (platform::Component* c : world.FindAll<platform::Component>()) {
      if (c->Type().IsA(*type)) {
        found = &c->gameObject();
        break;
      }
    }
    // When no component matched, this is skipped and the shared message at the end reports the
    // full path.
    if (found && slash != std::string_view::npos) {
      platform::Transform* t = found->transform().Find(rest.substr(slash + 1));
      found = t ? &t->gameObject() : nullptr;
    }
  } else if (path.starts_with("#")) {
    found = world.FindWithTag(path.substr(1));
  } else {
    found = world.FindByPath(path);
  }
  if (!found) error = "no object at " + std::string(path);
  return found;
}

platform::Component* FindComponent(platform::GameObject& object, std::string_view typeName,
                                   std::string& error) {
  const platform::ComponentType* type = platform::ComponentType::Find(typeName);
  if (!type) {
    error = "no component type " + std::string(typeName);
    return nullptr;
  }
  platform::Component* c = object.GetComponent(*type);
  if (!c) error = object.path() + " has no " + std::string(typeName);
  return c;
}

}  // namespace app
