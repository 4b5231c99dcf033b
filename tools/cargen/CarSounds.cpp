// CarSounds: engine classes by body style.
#include "CarSounds.h"

namespace cargen {
namespace {
using json = nlohmann::ordered_json;

// Maps a car's body style to an engine clip, gear count and pitch range and puts them into two
// JSON parts of the car template. EngineOf is the one place a style is looked up, so the Engine
// source and the CarAudio component agree when both are built with the same style. CarAudio refers
// to the sources by path, so the names in SoundsChild must match those paths.
struct Engine {
  const char* clip;
  int gears;
  double idlePitch, maxPitch;
};

Engine EngineOf(const std::string& style) {
  if (style == "coupe" || style == "super") return {"engine_sport", 6, 0.6, 1.9};
  if (style == "muscle") return {"engine_muscle", 4, 0.65, 1.7};
  if (style == "pickup" || style == "suv" || style == "van" || style == "truck" ||
      style == "monster") {
    return {"engine_truck", 4, 0.7, 1.6};
  }
  // An unknown or misspelt style also ends here, without an error.
  return {"engine_hatch", 5, 0.6, 1.8};  // hatch, sedan, buggy
}

json Source(const char* name, const std::string& clip, bool loop, double volume) {
  json fields = {{"playOnStart", false}, {"loop", loop}, {"volume", volume}};
  if (!clip.empty()) fields["clip"] = clip;
  return {{"name", name},
          {"components", json::array({{{"type", "AudioSource"}, {"fields", fields}}})}};
}
}  // namespace

std::string EngineClip(const std::string& style) {
  return EngineOf(style).clip;
}

json SoundsChild(const std::string& style) {
  // CarAudio starts the engine with the car and stops it with the car.
  return {{"name", "Sounds"},
          {"children",
           json::array({Source("Engine", EngineOf(style).clip, true, 0.35),
                        Source("Skid", "tyre_skid", true, 0), Source("Impact", "", false, 1)})}};
}

// Paths are joined without a separator, so root must end in a slash.
json CarAudioComponent(const std::string& root, const std::string& style) {
  const Engine e = EngineOf(style);
  return {{"type", "CarAudio"},
          {"fields",
           {{"engineSource", root + "Sounds/Engine"},
            {"skidSource", root + "Sounds/Skid"},
            {"impactSource", root + "Sounds/Impact"},
            {"impactClip", "crash"},
            {"gears", e.gears},
            {"idlePitch", e.idlePitch},
            {"maxPitch", e.maxPitch}}}};
}

}  // namespace cargen
