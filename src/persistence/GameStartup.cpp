// GameStartup: the start-up pattern.
#include "persistence/GameStartup.h"

#include <memory>

#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/fx/AudioListener.h"

void GameStartup::InitializeGame() {
  GameManager& game = GameManager::Instance();
  if (game.Initialized) return;
  SaveData::Instance = std::make_unique<SaveData>();
  VEX_SaveLoad::LoadProgress();
  // The music switch holds from the start, whichever scene comes first.
  platform::AudioListener::SetMusicOn(SaveData::Instance->musicOn);
  game.Initialized = true;
}
