// VEX_SplashScreen: the splash screen's controller. It runs the start-up pattern (the save file
// is normally loaded here), shows the version, waits its configured time plus 2 s and loads
// the main menu.
#pragma once

#include <string>

#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class VEX_SplashScreen : public platform::Component {
  STUNT_COMPONENT(VEX_SplashScreen, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<VEX_SplashScreen>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Time scale 1, the start-up pattern, the version label, then StartGame.
  void OnStart() override;

  /// The start-up pattern shared by every screen (GameStartup).
  void InitializeGame();
  /// Waits `WaitTime` s, then 2 s more, then loads `NextScene` at once.
  platform::Routine StartGame();

  /// "Version : " followed by the application's version text.
  static std::string VersionText();

  /// Scene loaded when the splash ends (the scene sets MainMenu).
  Scenes NextScene = Scenes::MainMenu;
  /// First wait of the splash, seconds of game time.
  float WaitTime = 0;
  /// Shows the application version.
  platform::Ref<platform::Text> CurrentVersion;
};
