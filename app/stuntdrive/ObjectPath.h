// Object paths of the scenario language:
//   /Root/Child            a path in the active scene
//   Scene:/Root/Child      a path in a named loaded scene (the persistent one included)
//   @Type                  the first active object carrying a component registered as Type
//   @Type/Child/Path       a path below such an object
//   #Tag                   the first active object with that tag
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Component;
class GameObject;
class World;
}  // namespace platform

namespace app {

/// The object at `path`, or null with the reason in `error`.
platform::GameObject* FindObject(platform::World& world, std::string_view path, std::string& error);
/// The component registered as `typeName` on `object`, or null with the reason in `error`.
platform::Component* FindComponent(platform::GameObject& object, std::string_view typeName,
                                   std::string& error);

}  // namespace app
