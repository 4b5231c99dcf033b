// Any bytes as a scene file, and as a template that the scene may instantiate: the loader
// builds the scene or refuses it whole, and never crashes. The input is the template, a line
// "----", then the scene.
#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "FuzzSetup.h"
#include "platform/core/Assets.h"
#include "platform/core/Template.h"

namespace {

// Writes the two halves of the input to disk and loads them through one world that lives as long
// as the process. MakeContent lays down the fixed files once, in a folder named by the process id
// so that parallel runs do not share it. Each run then overwrites Fuzz.json and Case.json, clears
// the templates, and loads Start before Case.
std::filesystem::path MakeContent() {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("stuntdrive-fuzz-scene-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "templates");
  std::ofstream(root / "build.json") << R"({"scenes": ["Start", "Case"], "opening": "Start"})";
  std::ofstream(root / "scenes" / "Start.json") << R"({"objects": [{"name": "Keep"}]})";
  std::ofstream(root / "templates" / "Car_00.json")
      << R"({"name": "Car_00", "components": [{"type": "Canvas"}], "children": [{"name": "Body"}]})";
  return root;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path content = MakeContent();
  static stunt::fuzz::FuzzSetup& setup = *new stunt::fuzz::FuzzSetup(content.string());
  const std::string_view input = stunt::fuzz::Text(data, size);
  const size_t split = input.find("\n----\n");
  const std::string_view templ = split == std::string_view::npos ? "" : input.substr(0, split);
  // The separator is 6 bytes long: in "{}\n----\n[]" it is found at 2, so the template is "{}" and
  // the scene starts at 8. Without a separator the whole input is the scene and the template file
  // is written empty.
  const std::string_view scene = split == std::string_view::npos ? input : input.substr(split + 6);
  WriteFile(content / "templates" / "Fuzz.json", templ);
  WriteFile(content / "scenes" / "Case.json", scene);
  // Must stand between the writes and the load, or a template kept from an earlier input could be
  // used.
  platform::Assets<platform::Template>::Clear();

  platform::World& world = *setup.world;
  world.LoadScene("Start");
  world.Tick(1.0f / 60);
  world.LoadScene("Case");
  world.Tick(1.0f / 60);
  world.Tick(1.0f / 60);
  return 0;
}
