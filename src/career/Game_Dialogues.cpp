// Game_Dialogues: the fields a scene sets.
#include "career/Game_Dialogues.h"

// Hands the visitor sixteen panel and label references, each under a string equal to its member's
// name; scene data is matched by that string, so keep it stable when a member is renamed.
void Game_Dialogues::Reflect(platform::FieldVisitor& v) {
  v("LevelComplete", LevelComplete);
  v("MultiplayerComplete", MultiplayerComplete);
  v("FreeModePanel", FreeModePanel);
  v("FinalComplete", FinalComplete);
  v("LevelFailed", LevelFailed);
  v("OponentPanel", OponentPanel);
  v("ReasonObject", ReasonObject);
  v("GameExit", GameExit);
  v("PauseMenu", PauseMenu);
  v("HelpScreen", HelpScreen);
  v("LoadingScreen", LoadingScreen);
  v("Timer", Timer);
  v("GameOverLogo", GameOverLogo);
  v("GameOverText", GameOverText);
  v("Timer_txt", Timer_txt);
  v("InstructionText", InstructionText);
}
