// Player_Attributes: one car of a level scene and its driving controls, which are either a
// faded canvas group or an object shown and hidden. Index = the car index of car selection.
// Not PlayerAttributes (menus/), the catalogue entry car selection shows and sells.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"

class Player_Attributes {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// The drivable car; only the chosen one is active.
  platform::Ref<platform::GameObject> PlayerObject;
  /// The controls are `_PlayerControlsGroup`.
  bool isCanvasGroup = false;
  platform::Ref<platform::CanvasGroup> _PlayerControlsGroup;
  /// The controls are `_PlayerControlsObject` (when not a group).
  bool isGameObject = false;
  platform::Ref<platform::GameObject> _PlayerControlsObject;
};
