// Entry point of the game. Options:
//   --headless            run without a window at fixed 1/60 s frames, as fast as it goes
//   --seconds S           stop after S seconds of game frames (headless)
//   --scene NAME          start in NAME instead of the build's opening scene
//   --content DIR         content folder (default: the source tree's content/)
//   --data-dir DIR        data folder for the save file and preferences (default: the
//                         per-user folder)
//   --consent yes|no|ask  how a headless run answers the consent dialog, which has no player
//                         to click it (default: no, which records nothing)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Scenes.h"
#include "persistence/VEX_ConsentScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = 30;
  std::string scene;
  std::string content = STUNT_CONTENT_DIR;
  std::optional<std::filesystem::path> dataDir;
  std::string consent = "no";
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs %s\n", argv[i], what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      const char* v = value("a number of seconds");
      if (!v) return false;
      o.seconds = std::strtod(v, nullptr);
    } else if (a == "--scene") {
      const char* v = value("a scene name");
      if (!v) return false;
      o.scene = v;
    } else if (a == "--content") {
      const char* v = value("a folder");
      if (!v) return false;
      o.content = v;
    } else if (a == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      o.dataDir = v;
    } else if (a == "--consent") {
      const char* v = value("yes, no or ask");
      if (!v) return false;
      o.consent = v;
      if (o.consent != "yes" && o.consent != "no" && o.consent != "ask") {
        std::fprintf(stderr, "--consent takes yes, no or ask\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return false;
    }
  }
  return true;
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
  std::unique_ptr<platform::Services> services = platform::Services::ForDesktop(o.dataDir);
  platform::World world(o.content);
  world.SetServices(services.get());
  world.SetWaitForBackgroundLoads(true);
  const std::string first = o.scene.empty() ? world.buildTable().opening() : o.scene;
  if (first.empty() || !world.LoadScene(first)) {
    platform::Log::Error("Nothing to run: no opening scene");
    return 1;
  }
  const int frames = static_cast<int>(o.seconds * 60.0);
  bool consentAnswered = false;
  for (int i = 0; i < frames; ++i) {
    world.Tick(1.0f / 60.0f);
    AnswerConsent(world, o.consent, consentAnswered);
  }
  std::printf("scene reached: %s after %d frames (%.1f s)\n", world.activeScene().name().c_str(),
              frames, world.time().gameTime());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  platform::Log::Info("Stuntdrive ", STUNT_VERSION);
  if (!options.headless) {
    platform::Log::Warning("This build has no window front end yet; running headless");
  }
  return RunHeadless(options);
}
