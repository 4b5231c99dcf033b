// Entry point of the game: the window, the headless demo or a scenario (options in kUsage).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "AutopilotDriver.h"
#include "ComponentIndex.h"
#include "GameSession.h"
#include "HeadlessDemo.h"
#include "LevelBenchmark.h"
#include "ReplayViewer.h"
#include "ScenarioRunner.h"
#include "desktop/DesktopGame.h"
#include "endless/GameplayController.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"

namespace {

// Reads the command line into Options and runs the one mode it asks for. Parse checks and stores
// the values, and main then takes the first mode that applies: help, type list, scenario,
// benchmark, replay, window, headless run. The window mode falls back to the headless run when no
// window opens, except when a screenshot was wanted. Bad usage exits with 2; otherwise the chosen
// mode decides the exit code.
constexpr const char* kUsage =
    "usage: stuntdrive [options]\n"
    "  --headless            run without a window at fixed 1/60 s frames; the demo plays from\n"
    "                        launch through the menus into career level 1 on the autopilot\n"
    "  --autopilot           the course's autopilot drives the player's car\n"
    "  --level N             with --scene of a level scene: the level to play (from 1)\n"
    "  --seconds S           stop the headless run after S seconds of game frames (default 120;\n"
    "                        90 with --benchmark)\n"
    "  --benchmark LEVEL     play LEVEL headless on the autopilot for --seconds of game time and\n"
    "                        print the frames, their mean, p99 and longest CPU time and the\n"
    "                        game seconds per wall second; LEVEL is a scene, with :N for a\n"
    "                        level (CarrerLevel:60, MultiPlayerLevel:10, \"Endless Mode\")\n"
    "  --scene NAME          start in NAME instead of the build's opening scene\n"
    "  --scenario FILE       run a scenario file and exit with its result\n"
    "  --replay FILE         play a replay file (in the window, or with --headless without\n"
    "                        one), on a scratch data folder\n"
    "  --view chase|orbit|trackside  with --replay: the camera to watch it from (default chase)\n"
    "  --data-dir DIR        the private data folder (default: $XDG_DATA_HOME/stuntdrive)\n"
    "  --content DIR         the content folder (default: the source tree's content/)\n"
    "  --screenshot FILE     render the frame after --after seconds to a PNG and exit\n"
    "  --after S             seconds of game time before the screenshot (default 3)\n"
    "  --seed N              a fixed random seed and the test clock: a headless run plays the\n"
    "                        same way every time (a benchmark always does, with seed 1 if\n"
    "                        none is given)\n"
    "  --fps                 show frames per second and frame time (F3 in the window)\n"
    "  --environment N       the time of day of a level: 1 day, 2 dusk, 3 night\n"
    "  --consent yes|no|ask  how a headless run answers the consent dialog (default: no)\n"
    "  --list-types          print the component index (docs/components.md) and exit\n"
    "  --help                print this and exit\n";

// The initial values are the defaults of a run without the matching option. Parse writes straight
// into desktop and session, which are later handed to the mode that runs, so a setting placed
// there needs no copying.
struct Options {
  bool help = false;
  bool headless = false;
  bool autopilot = false;
  bool listTypes = false;
  double seconds = 120;
  // Tells a --seconds that was typed from the default of 120, because a benchmark has a default of
  // its own.
  bool secondsGiven = false;
  std::string benchmark;
  std::string scene;
  std::string scenario;
  std::string replay;
  std::string consent = "no";
  // The camera as a number: 0 chase, 1 orbit, 2 trackside.
  int replayView = 0;
  app::DesktopGame::Options desktop;
  app::GameSession::Settings session;
};

// Goes through the arguments once. Plain flags are dealt with first and skip the rest of the loop;
// other options take the next argument as their value. On false the reason has been printed and o
// may be partly filled, so it should not be used. When an option with a value is repeated, the
// last one wins.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad option further along still ends in an error instead
      // of the help text.
      o.help = true;
      continue;
    }
    if (a == "--list-types") {
      o.listTypes = true;
      continue;
    }
    if (a == "--fps") {
      o.desktop.fps = true;
      continue;
    }
    if (a == "--headless" || a == "--autopilot") {
      (a == "--headless" ? o.headless : o.autopilot) = true;
      continue;
    }
    // Names are checked before values, so an unknown option at the end is not reported as lacking
    // a value. A new option with a value needs a place in this list and a branch of its own below,
    // because the last else takes whatever is left as --content.
    if (a != "--seconds" && a != "--scene" && a != "--scenario" && a != "--replay" &&
        a != "--data-dir" && a != "--content" && a != "--consent" && a != "--screenshot" &&
        a != "--after" && a != "--level" && a != "--benchmark" && a != "--environment" &&
        a != "--seed" && a != "--view") {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return false;
    }
    // The next argument is the value whatever it looks like, even when it starts with dashes.
    // Moving i on keeps the loop from reading it as an option, and argv[i - 1] is the option's
    // name from here on.
    const char* v = argv[++i];
    if (a == "--seconds" || a == "--after") {
      char* end = nullptr;
      double seconds = std::strtod(v, &end);
      // strtod stops at the first character it cannot use, so 1.5 is accepted while 10s leaves end
      // at the s and is refused.
      if (*end != '\0' || seconds < 0) {
        std::fprintf(stderr, "%s needs a number of seconds, not %s\n", argv[i - 1], v);
        return false;
      }
      (a == "--seconds" ? o.seconds : o.desktop.screenshotAfter) = seconds;
      if (a == "--seconds") o.secondsGiven = true;
    } else if (a == "--level") {
      char* end = nullptr;
      const long level = std::strtol(v, &end, 10);
      // A number too large for long comes back as the largest long, which the upper bound refuses
      // too. The range also makes the cast to int below lossless.
      if (*end != '\0' || level < 1 || level > 1000) {
        std::fprintf(stderr, "--level needs a level number from 1, not %s\n", v);
        return false;
      }
      o.session.level = static_cast<int>(level);
    } else if (a == "--environment") {
      const std::string_view e = v;
      if (e != "1" && e != "2" && e != "3") {
        std::fprintf(stderr, "--environment takes 1 (day), 2 (dusk) or 3 (night), not %s\n", v);
        return false;
      }
      // The check above leaves a single digit, so subtracting '0' gives 1, 2 or 3.
      o.session.environment = e[0] - '0';
    } else if (a == "--seed") {
      char* end = nullptr;
      const unsigned long seed = std::strtoul(v, &end, 10);
      // strtoul accepts a minus sign and wraps the value round, so -1 has to be caught by its
      // sign. The upper bound matters where long has 64 bits: 4294967296 would become seed 0 in
      // the cast below.
      if (*end != '\0' || *v == '-' || seed > UINT32_MAX) {
        std::fprintf(stderr, "--seed needs a whole number from 0 to %u, not %s\n", UINT32_MAX, v);
        return false;
      }
      // A fixed seed alone does not repeat a run while the clock is real, so the two are switched
      // together.
      o.session.fakeClock = true;
      o.session.seed = static_cast<uint32_t>(seed);
    } else if (a == "--view") {
      const std::string_view view = v;
      // An unknown name becomes -1, which the next line refuses.
      o.replayView = view == "chase" ? 0 : view == "orbit" ? 1 : view == "trackside" ? 2 : -1;
      if (o.replayView < 0) {
        std::fprintf(stderr, "--view takes chase, orbit or trackside, not %s\n", v);
        return false;
      }
    } else if (a == "--benchmark") {
      o.benchmark = v;
    } else if (a == "--screenshot") {
      o.desktop.screenshot = v;
    } else if (a == "--scene") {
      o.scene = v;
    } else if (a == "--scenario") {
      o.scenario = v;
    } else if (a == "--replay") {
      o.replay = v;
    } else if (a == "--data-dir") {
      o.session.dataDir = v;
    } else if (a == "--consent") {
      o.consent = v;
      if (o.consent != "yes" && o.consent != "no" && o.consent != "ask") {
        std::fprintf(stderr, "--consent takes yes, no or ask, not %s\n", v);
        return false;
      }
    } else {
      // Only --content can get here, as the list above has turned away other names.
      o.session.contentDir = v;
    }
  }
  return true;
}

int RunScenario(Options& o) {
  platform::Log::SetConsole(false);  // the scenario prints its own lines
  // These settings have to be in place before the session is built from them.
  o.session.fakeClock = true;
  o.session.recordAudio = true;
  app::GameSession session(o.session);
  app::ScenarioRunner runner(session);
  return runner.Run(o.scenario);
}

// Returns 2 when the level text cannot be read, like other bad usage, 1 when the level does not
// start, and 0 once the figures are printed.
int RunBenchmark(const Options& o) {
  std::string scene, error;
  int level = 1;
  if (!app::LevelBenchmark::ParseLevel(o.benchmark, scene, level, error)) {
    std::fprintf(stderr, "--benchmark %s: %s\n", o.benchmark.c_str(), error.c_str());
    return 2;
  }
  // The game's own log lines would be the larger part of the time measured.
  platform::Log::SetConsole(false);
  app::LevelBenchmark run(scene, level, o.session.seed);
  if (!run.Start(error)) {
    std::fprintf(stderr, "--benchmark %s: %s\n", o.benchmark.c_str(), error.c_str());
    return 1;
  }
  // o.seconds holds 120 when the option was not given, hence the test instead of using it
  // directly.
  app::LevelBenchmark::Print(stdout, o.benchmark, run.Run(o.secondsGiven ? o.seconds : 90));
  return 0;
}

// Plays the session frame by frame without a window and prints how far it got. Returns 1 when the
// launch fails and 0 otherwise, whether the run ended by time, by the demo finishing or by a quit
// request.
int RunHeadless(const Options& o) {
  app::GameSession session(o.session);
  if (!session.Launch(o.scene)) return 1;
  // Game time is counted in frames of 1/60 s, so the default 120 seconds make 7200 frames however
  // long they take to compute.
  const int frames = static_cast<int>(o.seconds * 60.0);
  // From the launch, the demo plays through the menus; in a scene given on the command line
  // the autopilot drives when asked to.
  std::optional<app::HeadlessDemo> demo;
  if (o.scene.empty()) demo.emplace(o.consent);
  app::AutopilotDriver autopilot;
  // Without a demo the second condition is skipped, and the frame count or a quit request ends the
  // run.
  for (int i = 0; i < frames && !(demo && demo->finished()); ++i) {
    // The tick comes first, so the demo or autopilot acts on the world as this frame left it.
    session.Tick();
    if (demo) {
      demo->Step(session.world());
    } else if (o.autopilot) {
      autopilot.KeepDriving(session.world());
    }
    if (session.services().application.QuitRequested()) break;
  }
  std::printf("scene reached: %s after %.1f s of game time\n",
              session.world().activeScene().name().c_str(), session.world().time().gameTime());
  // The instance may be null at the end of a run, and its line is then left out; the endless run
  // below is treated the same way.
  if (SaveData::Instance) {
    std::printf("coins: %d, career level %d, mega ramp level %d, multiplayer level %d\n",
                SaveData::Instance->Coins, SaveData::Instance->EasyLevel,
                SaveData::Instance->TimeLevel, SaveData::Instance->MultiplayerLevel);
  }
  if (const GameplayController* run = GameplayController::Instance.Get()) {
    std::printf("endless run: %.0f m driven, %d hits left, %d coins picked up\n",
                run->totalDistanceCovered, run->hit, run->CoinsCOunt);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    // Usage after an error goes to stderr with code 2, while help that was asked for goes to
    // stdout with code 0, so it can be piped.
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.listTypes) {
    app::WriteComponentIndex(std::cout);
    return 0;
  }
  // The order settles what happens when several modes are given: a scenario wins over a benchmark,
  // and a benchmark over a replay.
  if (!options.scenario.empty()) return RunScenario(options);
  if (!options.benchmark.empty()) return RunBenchmark(options);
  if (!options.replay.empty()) {
    return app::ReplayViewer::Run(options.replay, options.headless, options.session,
                                  options.desktop, options.replayView);
  }
  platform::Log::Info("Stuntdrive ", STUNT_VERSION);
  if (!options.headless) {
    // Scene and autopilot also serve the headless run, so Parse keeps them outside desktop and
    // they are copied over here.
    options.desktop.scene = options.scene;
    options.desktop.autopilot = options.autopilot;
    const int code = app::DesktopGame::Run(options.session, options.desktop);
    // A negative code stands for no window; from 0 up it is the game's own exit code.
    if (code >= 0) return code;
    // The headless run makes no picture, so a screenshot that cannot be taken ends as a failure
    // instead of playing the demo.
    if (!options.desktop.screenshot.empty()) return 1;
    platform::Log::Warning("No window could be opened; running the headless demo");
  }
  return RunHeadless(options);
}
