// Objectives_Info: the fields a scene sets.
#include "career/Objectives_Info.h"

void Objectives_Info::Reflect(platform::FieldVisitor& v) {
  v("FinishPoint", FinishPoint);
  v("Instruction", Instruction);
}
