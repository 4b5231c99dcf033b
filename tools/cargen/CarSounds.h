// CarSounds: what a car template sounds like: the "Sounds" child with its engine, tyre and
// impact sources, and the CarAudio that drives them, with the engine and gearbox of the car's
// body style.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cargen {

/// The engine clip of a body style: small, sport, muscle or truck.
std::string EngineClip(const std::string& style);
/// The child "Sounds" holding the sources "Engine", "Skid" and "Impact".
nlohmann::ordered_json SoundsChild(const std::string& style);
/// The CarAudio of the car at `root` ("/Car_00/") with the body style's engine.
nlohmann::ordered_json CarAudioComponent(const std::string& root, const std::string& style);

}  // namespace cargen
