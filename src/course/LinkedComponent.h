// LinkedComponent: the component that implements a link interface on an object, so that game
// code can switch it on and off without knowing its class.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

/// The component on `object` that implements `Link`, or null.
template <class Link>
platform::Component* LinkedComponent(const platform::GameObject& object) {
  return dynamic_cast<platform::Component*>(object.GetComponent<Link>());
}

/// Switches the component that implements `Link` on `object`; false when there is none.
template <class Link>
bool SetLinkedEnabled(const platform::GameObject& object, bool on) {
  platform::Component* component = LinkedComponent<Link>(object);
  if (component) component->SetEnabled(on);
  return component != nullptr;
}
