// Entry point of the game. Options:
//   --headless            run without a window at fixed 1/60 s frames, as fast as it goes
//   --autopilot           the course's autopilot drives the player's car
//   --level N             with --scene of a level scene: the level to play (1-based), in the
//                         mode of that scene
//   --seconds S           stop after S seconds of game frames (headless; default 30)
//   --scene NAME          start in NAME instead of the build's opening scene
//   --scenario FILE       run a scenario file (see docs/scenarios.md) and exit with its result
//   --data-dir DIR        the private data folder (default: $XDG_DATA_HOME/stuntdrive)
//   --content DIR         content folder (default: the source tree's content/)
//   --screenshot FILE     render the frame after --after seconds (default 3) to a PNG and exit
//   --consent yes|no|ask  how a headless run answers the consent dialog, which has no player
//                         to click it (default: no, which records nothing; ask: wait)
//   --list-types          print the component index (docs/components.md) and exit
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "AutopilotDriver.h"
#include "ComponentIndex.h"
#include "GameSession.h"
#include "ScenarioRunner.h"
#include "desktop/DesktopGame.h"
#include "persistence/SaveData.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_ConsentScript.h"
#include "platform/core/Log.h"

namespace {

struct Options {
  bool headless = false;
  bool autopilot = false;
  bool listTypes = false;
  double seconds = 30;
  std::string scene;
  std::string scenario;
  std::string consent = "no";
  app::DesktopGame::Options desktop;
  app::GameSession::Settings session;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--list-types") {
      o.listTypes = true;
      continue;
    }
    if (a == "--headless" || a == "--autopilot") {
      (a == "--headless" ? o.headless : o.autopilot) = true;
      continue;
    }
    if (a != "--seconds" && a != "--scene" && a != "--scenario" && a != "--data-dir" &&
        a != "--content" && a != "--consent" && a != "--screenshot" && a != "--after" &&
        a != "--level") {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return false;
    }
    const char* v = argv[++i];
    if (a == "--seconds" || a == "--after") {
      char* end = nullptr;
      double seconds = std::strtod(v, &end);
      if (*end != '\0' || seconds < 0) {
        std::fprintf(stderr, "%s needs a number of seconds, not %s\n", argv[i - 1], v);
        return false;
      }
      (a == "--seconds" ? o.seconds : o.desktop.screenshotAfter) = seconds;
    } else if (a == "--level") {
      char* end = nullptr;
      const long level = std::strtol(v, &end, 10);
      if (*end != '\0' || level < 1 || level > 1000) {
        std::fprintf(stderr, "--level needs a level number from 1, not %s\n", v);
        return false;
      }
      o.session.level = static_cast<int>(level);
    } else if (a == "--screenshot") {
      o.desktop.screenshot = v;
    } else if (a == "--scene") {
      o.scene = v;
    } else if (a == "--scenario") {
      o.scenario = v;
    } else if (a == "--data-dir") {
      o.session.dataDir = v;
    } else if (a == "--consent") {
      o.consent = v;
      if (o.consent != "yes" && o.consent != "no" && o.consent != "ask") {
        std::fprintf(stderr, "--consent takes yes, no or ask, not %s\n", v);
        return false;
      }
    } else {
      o.session.contentDir = v;
    }
  }
  return true;
}

int RunScenario(Options& o) {
  platform::Log::SetConsole(false);  // the scenario prints its own lines
  o.session.fakeClock = true;
  o.session.recordAudio = true;
  app::GameSession session(o.session);
  app::ScenarioRunner runner(session);
  return runner.Run(o.scenario);
}

// Answers the consent dialog once it asks, as the headless run's stand-in for the player.
void AnswerConsent(platform::World& world, const std::string& answer, bool& answered) {
  if (answered || answer == "ask" || world.activeScene().name() != SceneNames::Consent) return;
  VEX_ConsentScript* consent = world.FindFirst<VEX_ConsentScript>();
  if (consent == nullptr || !consent->IsAsking()) return;
  platform::Log::Info("Headless run answers the consent dialog: ", answer);
  if (answer == "yes") {
    consent->Yes();
  } else {
    consent->No();
  }
  answered = true;
}

int RunHeadless(const Options& o) {
  app::GameSession session(o.session);
  if (!session.Launch(o.scene)) return 1;
  const int frames = static_cast<int>(o.seconds * 60.0);
  bool consentAnswered = false;
  app::AutopilotDriver autopilot;
  for (int i = 0; i < frames; ++i) {
    session.Tick();
    if (o.autopilot) autopilot.KeepDriving(session.world());
    AnswerConsent(session.world(), o.consent, consentAnswered);
  }
  std::printf("scene reached: %s after %.1f s of game time\n",
              session.world().activeScene().name().c_str(), session.world().time().gameTime());
  if (SaveData::Instance) {
    std::printf("coins: %d, career level %d, mega ramp level %d, multiplayer level %d\n",
                SaveData::Instance->Coins, SaveData::Instance->EasyLevel,
                SaveData::Instance->TimeLevel, SaveData::Instance->MultiplayerLevel);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (options.listTypes) {
    app::WriteComponentIndex(std::cout);
    return 0;
  }
  if (!options.scenario.empty()) return RunScenario(options);
  platform::Log::Info("Stuntdrive ", STUNT_VERSION);
  if (!options.headless) {
    options.desktop.scene = options.scene;
    options.desktop.autopilot = options.autopilot;
    const int code = app::DesktopGame::Run(options.session, options.desktop);
    if (code >= 0) return code;
    if (!options.desktop.screenshot.empty()) return 1;
    platform::Log::Warning("No window could be opened; running the headless demo");
  }
  return RunHeadless(options);
}
