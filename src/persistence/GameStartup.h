// GameStartup: the start-up pattern every screen controller runs when it starts — whichever
// screen runs first in the process (the splash normally, a level when it is started directly)
// loads the save file; every later one finds the process initialised and uses the live record.
#pragma once

class GameStartup {
 public:
  /// When the game manager is not yet `Initialized`: makes a fresh SaveData the live record,
  /// loads the save file into it (VEX_SaveLoad::LoadProgress) and marks the process
  /// initialised. Otherwise does nothing, so the file is read once per process.
  static void InitializeGame();
};
