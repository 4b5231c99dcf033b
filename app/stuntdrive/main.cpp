// Entry point of the game. Options:
//   --headless            run without a window at fixed 1/60 s frames, as fast as it goes
//   --seconds S           stop after S seconds of game frames (headless)
//   --scene NAME          start in NAME instead of the build's opening scene
//   --content DIR         content folder (default: the source tree's content/)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

struct Options {
  bool headless = false;
  double seconds = 30;
  std::string scene;
  std::string content = STUNT_CONTENT_DIR;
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
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

int RunHeadless(const Options& o) {
  platform::World world(o.content);
  world.SetWaitForBackgroundLoads(true);
  const std::string first = o.scene.empty() ? world.buildTable().opening() : o.scene;
  if (first.empty() || !world.LoadScene(first)) {
    platform::Log::Error("Nothing to run: no opening scene");
    return 1;
  }
  const int frames = static_cast<int>(o.seconds * 60.0);
  for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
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
