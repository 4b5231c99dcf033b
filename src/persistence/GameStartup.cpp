// GameStartup: the start-up pattern.
#include "persistence/GameStartup.h"

#include <memory>

#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"

void GameStartup::InitializeGame() {
  GameManager& game = GameManager::Instance();
  if (game.Initialized) return;
  SaveData::Instance = std::make_unique<SaveData>();
  VEX_SaveLoad::LoadProgress();
  game.Initialized = true;
}
