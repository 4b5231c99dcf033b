// Game_Dialogues: the panels and labels of a level screen.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Game_Dialogues {
 public:
  void Reflect(platform::FieldVisitor& v);

  platform::Ref<platform::GameObject> LevelComplete;
  /// Holds the race result rows.
  platform::Ref<platform::GameObject> MultiplayerComplete;
  platform::Ref<platform::GameObject> FreeModePanel;
  /// Shown when the last level of a mode is won.
  platform::Ref<platform::GameObject> FinalComplete;
  platform::Ref<platform::GameObject> LevelFailed;
  platform::Ref<platform::GameObject> OponentPanel;
  platform::Ref<platform::GameObject> ReasonObject;
  platform::Ref<platform::GameObject> GameExit;
  platform::Ref<platform::GameObject> PauseMenu;
  platform::Ref<platform::GameObject> HelpScreen;
  platform::Ref<platform::GameObject> LoadingScreen;
  /// The level timer's panel.
  platform::Ref<platform::GameObject> Timer;
  platform::Ref<platform::Image> GameOverLogo;
  platform::Ref<platform::Text> GameOverText;
  platform::Ref<platform::Text> Timer_txt;
  platform::Ref<platform::Text> InstructionText;
};
