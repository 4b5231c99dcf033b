// PlayerDataHandler: reconciling the saved car list with the catalogue.
#include "persistence/PlayerDataHandler.h"

#include <algorithm>

#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"

std::vector<PlayerStats> PlayerDataHandler::giveUnique(const std::vector<PlayerStats>& Small,
                                                       const std::vector<PlayerStats>& Big) {
  std::vector<PlayerStats> unique;
  for (const PlayerStats& candidate : Big) {
    const bool known = std::any_of(Small.begin(), Small.end(),
                                   [&](const PlayerStats& s) { return s.Name == candidate.Name; });
    if (!known) unique.emplace_back(candidate.Name, candidate.Lock, 0);
  }
  return unique;
}

std::vector<PlayerAttributes>& PlayerDataHandler::CheckSaveDataPlayers(
    std::vector<PlayerAttributes>& Players) {
  SaveData* save = SaveData::Instance.get();
  if (save == nullptr) {
    platform::Log::Error("CheckSaveDataPlayers: there is no live SaveData; cars keep their locks");
    return Players;
  }
  SaveData::PlayerList& list = *save->Players;

  if (list.empty()) {
    // First run: the save starts as a copy of the catalogue, video counters included.
    for (const PlayerAttributes& car : Players)
      list.emplace_back(car.Name, car.Locked, car.VideoCount);
  } else if (Players.size() != list.size()) {
    std::vector<PlayerStats> catalogue;
    catalogue.reserve(Players.size());
    for (const PlayerAttributes& car : Players) catalogue.emplace_back(car.Name, car.Locked, 0);
    if (Players.size() > list.size()) {
      for (PlayerStats& added : giveUnique(list, catalogue)) list.push_back(std::move(added));
    } else {
      for (const PlayerStats& dropped : giveUnique(catalogue, list)) {
        // The scan moves on to the next index after a removal, so of two neighbouring
        // entries with the same name only the first is removed, as the game always did.
        for (size_t i = 0; i < list.size(); ++i) {
          if (list[i].Name == dropped.Name) list.erase(list.begin() + static_cast<ptrdiff_t>(i));
        }
      }
    }
  }
  VEX_SaveLoad::SaveProgress();

  if (list.size() > Players.size()) {
    platform::Log::Warning("CheckSaveDataPlayers: the save lists ", list.size(),
                           " cars but the catalogue only ", Players.size());
  }
  const size_t common = std::min(list.size(), Players.size());
  for (size_t i = 0; i < common; ++i) {
    if (Players[i].Name == list[i].Name) Players[i].Locked = list[i].Lock;
  }
  return Players;
}
