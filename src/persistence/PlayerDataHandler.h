// PlayerDataHandler: keeps the saved car list in step with the car catalogue — new catalogue
// cars are appended, cars the catalogue dropped are removed — and refreshes the catalogue's
// lock flags from the save.
#pragma once

#include <vector>

#include "menus/PlayerAttributes.h"
#include "persistence/PlayerStats.h"

class PlayerDataHandler {
 public:
  /// Reconciles the live record's car list with `Players` (the catalogue, in catalogue
  /// order), saves, copies each saved lock flag into the catalogue car at the same index when
  /// the names agree, and returns `Players`. Without a live record nothing changes.
  static std::vector<PlayerAttributes>& CheckSaveDataPlayers(
      std::vector<PlayerAttributes>& Players);
  /// For each entry of `Big`, in order, whose name no entry of `Small` has: a new entry with
  /// that name and lock flag and no videos to watch.
  static std::vector<PlayerStats> giveUnique(const std::vector<PlayerStats>& Small,
                                             const std::vector<PlayerStats>& Big);
};
