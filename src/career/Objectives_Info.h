// Objectives_Info: one objective of a level — its finish marker and the instruction
// shown while it is the current one.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class Objectives_Info {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Marker shown while the objective is current; may be absent.
  platform::Ref<platform::GameObject> FinishPoint;
  /// Shown in the level's instruction label; an empty text is a content error.
  std::string Instruction;
};
