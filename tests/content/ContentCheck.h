// ContentCheck: holds a loaded scene to what its code needs of it, so that a player can never be
// stranded by content. It reports, each with the path of the object at fault:
// - a button whose click, press or release listener names no target, a component type its
//   target lacks (a target may be kept across scenes), a method outside that type's method
//   table, or an argument the method cannot take;
// - a panel a component declares it shows (ComponentType::panels) that the scene leaves unset;
// - such a panel without a way out: no enabled, interactable button with a bound listener
//   anywhere below it, and no component that closes it after a time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace stunt::test {

class ContentCheck {
 public:
  /// Every fault of the world's loaded scenes, one line each.
  static std::vector<std::string> Run(const platform::World& world) {
    std::vector<std::string> faults;
    for (platform::Button* button : world.FindAll<platform::Button>(true)) {
      CheckButton(*button, faults);
    }
    for (platform::Component* component : world.FindAll<platform::Component>(true)) {
      for (const platform::ComponentType* t = &component->Type(); t; t = t->base()) {
        for (const platform::ShownPanel& panel : t->panels()) {
          CheckPanel(world, *component, panel, faults);
        }
      }
    }
    return faults;
  }

 private:
  static void CheckButton(const platform::Button& button, std::vector<std::string>& faults) {
    CheckListeners(button, button.listeners, "click", faults);
    CheckListeners(button, button.pressListeners, "press", faults);
    CheckListeners(button, button.releaseListeners, "release", faults);
  }

  static void CheckListeners(const platform::Button& button,
                             const std::vector<platform::ButtonListener>& listeners,
                             const char* kind, std::vector<std::string>& faults) {
    for (size_t i = 0; i < listeners.size(); ++i) {
      const platform::ButtonListener& l = listeners[i];
      if (std::string problem = button.ListenerProblem(l); !problem.empty()) {
        faults.push_back(button.gameObject().path() + ": " + kind + " listener " +
                         std::to_string(i) + " (" + l.component + "." + l.method + ") " + problem);
      }
    }
  }

  static void CheckPanel(const platform::World& world, platform::Component& owner,
                         const platform::ShownPanel& panel, std::vector<std::string>& faults) {
    const std::string who =
        owner.gameObject().path() + ": " + std::string(owner.Type().name()) + "." + panel.field;
    const nlohmann::ordered_json value = platform::FieldPath::Get(owner, panel.field);
    if (value.is_discarded()) {
      faults.push_back(who + " is not a field of the component");
      return;
    }
    if (!value.is_string()) {
      if (panel.required) faults.push_back(who + " is not set: the panel it shows is missing");
      return;
    }
    const platform::GameObject* object = world.FindByPath(value.get<std::string>());
    if (!object) {
      faults.push_back(who + " names " + value.get<std::string>() + ", which does not exist");
      return;
    }
    if (!HasWayOut(*object)) {
      faults.push_back(object->path() + " (shown by " + who +
                       ") has no enabled button and no timed exit");
    }
  }

  static bool HasWayOut(const platform::GameObject& panel) {
    for (const platform::Button* button : panel.GetComponentsInChildren<platform::Button>(true)) {
      if (!button->enabled() || !button->interactable) continue;
      for (size_t i = 0; i < button->listeners.size(); ++i) {
        if (button->ListenerProblem(i).empty()) return true;
      }
    }
    for (const platform::Component* c : panel.GetComponentsInChildren<platform::Component>(true)) {
      for (const platform::ComponentType* t = &c->Type(); t; t = t->base()) {
        if (t->timedExit()) return true;
      }
    }
    return false;
  }
};

}  // namespace stunt::test
