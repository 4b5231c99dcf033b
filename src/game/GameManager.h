// GameManager: the process-wide game state — current level, car and environment, the lose
// status, the tasks left, how the level was entered, and the run flags. Created on first use,
// never stored, reset only when the process starts over. Course objects report tasks and
// failures here; they are forwarded to the level controller found by the tag "GameController".
#pragma once

#include <string>
#include <string_view>

#include "game/GameState.h"
#include "platform/core/Reflection.h"

class LevelControllerLink;

class GameManager {
 public:
  /// The single instance, created on first use.
  static GameManager& Instance();

  /// One task done: counts it off and asks the level controller to check the level.
  void TaskComplete();
  /// The level is lost for the reason at `reasonIndex`; only the first call counts.
  void GameLoose(int reasonIndex);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int index, bool isActive);
  /// The level scene's controller has decided the level (false outside a level).
  bool LevelEnded() const;
  /// The inventory hook of the item store: this game keeps no inventory, so a bought item
  /// is only logged.
  void UpdateInventory(std::string_view itemKey, int amount);

  void Reflect(platform::FieldVisitor& v);

  GameState currentGameState = GameState::PLAYING;
  bool PetrolFilling = false;
  int _videosCount1 = 0;
  int _videosCount2 = 0;
  int _videosCount3 = 0;
  bool Drag = false;
  bool Crash = false;
  bool PlayerRotation = true;
  bool Initialized = false;
  bool onFreeMode = false;
  int CurrentLevel = 0;
  int CurrentPlayer = 0;
  int CurrentEnvironment = 1;
  /// "Loose" once the level is lost; empty otherwise.
  std::string GameStatus;
  bool fail = false;
  bool TimeStart = false;
  int Objectives = 0;
  /// 1 from the selection screens, 10 from the main menu's ball match.
  int SessionStatus = 0;
  /// Ad-free run after the offer-wall video.
  bool SessionAd = false;

 private:
  static LevelControllerLink* Controller();
};
