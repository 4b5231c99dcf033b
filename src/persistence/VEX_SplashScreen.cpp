// VEX_SplashScreen: start-up, version label and the timed move to the main menu.
#include "persistence/VEX_SplashScreen.h"

#include "persistence/GameStartup.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Application.h"

// Runs the splash: OnStart prepares the game, fills the label and starts the StartGame routine,
// which waits and then loads the next scene. A missing label is only logged, so the routine starts
// either way.
STUNT_REGISTER_COMPONENT(VEX_SplashScreen, "VEX_SplashScreen")

void VEX_SplashScreen::Describe(platform::TypeBuilder<VEX_SplashScreen>& t) {
  t.Method("InitializeGame", &VEX_SplashScreen::InitializeGame);
  t.Method("StartGame", &VEX_SplashScreen::StartGame);
}

void VEX_SplashScreen::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("NextScene", NextScene);
  v("WaitTime", WaitTime);
  v("CurrentVersion", CurrentVersion);
}

std::string VEX_SplashScreen::VersionText() {
  return "Version : " + std::string(platform::Application::Version());
}

void VEX_SplashScreen::OnStart() {
  // StartGame waits in game time, so a time scale left at 0 would keep the splash from ending.
  world().time().SetTimeScale(1);
  platform::AudioListener::SetPause(false);
  InitializeGame();
  if (CurrentVersion) {
    CurrentVersion->SetText(VersionText());
  } else {
    platform::Log::Error("VEX_SplashScreen: CurrentVersion label is not assigned");
  }
  StartRoutine(StartGame());
}

void VEX_SplashScreen::InitializeGame() {
  GameStartup::InitializeGame();
}

platform::Routine VEX_SplashScreen::StartGame() {
  // The waits add up: a WaitTime of 3 gives about 5 seconds in all.
  co_await platform::Seconds(WaitTime);
  co_await platform::Seconds(2);
  const std::string_view next = SceneName(NextScene);
  // A number outside the enum, such as 8, has no name; the routine then ends and the splash stays.
  if (next.empty()) {
    platform::Log::Error("VEX_SplashScreen: NextScene ", static_cast<int>(NextScene),
                         " is not a scene of the table");
    co_return;
  }
  world().LoadScene(next);
}
