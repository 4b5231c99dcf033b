// SaveChecks: the invariants of a load, shared by the raw and the re-signed save targets.
#pragma once

#include <memory>

#include "FuzzSetup.h"
#include "game/ModeNo.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"

namespace stunt::fuzz {

inline void RequireInRange(const SaveData& save) {
  Require(save.ModeNo >= kCareer && save.ModeNo <= kMultiplayer, "ModeNo in range");
  for (int32_t level : {save.EasyLevel, save.TimeLevel, save.MultiplayerLevel}) {
    Require(level >= 1 && level <= SaveData::kMaxLevelCounter, "level counter in range");
  }
  Require(save.Coins >= 0, "Coins in range");
  Require(save.Players && save.Players->size() <= SaveData::kMaxCars, "car list in range");
  for (const PlayerStats& car : *save.Players) {
    Require(car.WatchVideoCount >= 0, "video count in range");
  }
}

/// Loads the file as a start would, then loads what that left as the next start would.
inline void LoadAndCheck() {
  SaveData::Instance = std::make_unique<SaveData>();
  VEX_SaveLoad::LoadProgress();
  Require(SaveData::Instance != nullptr, "a live record after the load");
  RequireInRange(*SaveData::Instance);
  const auto loaded = SaveData::Instance->ToJson();

  platform::LogCapture log;
  SaveData::Instance = std::make_unique<SaveData>();
  VEX_SaveLoad::LoadProgress();
  Require(!log.Contains("Save file modification detected"), "a written save reloads intact");
  Require(SaveData::Instance->ToJson() == loaded, "a written save reloads the same record");
}

}  // namespace stunt::fuzz
