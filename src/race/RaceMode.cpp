// RaceMode: reads the mode of the live player record.
#include "race/RaceMode.h"

#include "game/ModeNo.h"
#include "persistence/SaveData.h"

bool RaceMode::Active() {
  return SaveData::Instance && SaveData::Instance->ModeNo == kMultiplayer;
}
