// CarBuilder: the template of one catalogue car (content/templates/Car_NN.json), its paint
// materials and its body models (content/models/car_nn_body.json, car_nn_cabin.json). The body
// is a bevelled hull and greenhouse (BodyModel) with primitives for lights, bumpers, wings and
// wheels, in the car's colours and in the proportions of its style; a headlight beam, a blob
// shadow, dust behind it and sparks for its hits go with it. The physics follow the catalogue's
// statistics:
//   top speed (km/h)     = 120 + 0.9 x speed
//   motor force (N)      = mass x (3.5 + 0.045 x acceleration)
//   steering (degrees)   = 26 + 0.12 x handling, 8 + 0.06 x handling at top speed
//   tyre grip            = 1.7 + 0.008 x handling
// The root is on layer 8 with the tag "Player". Its first child is the celebration effect
// (inactive); "Boosters" holds the five booster visuals named in the catalogue (inactive). The
// wheels and the booster visuals are instances of templates every car of the catalogue shares
// (CarWheel_RRR by the radius in millimetres, CarBooster_LOOK), written once, so the game
// parses them once.
#pragma once

#include <array>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace cargen {

class CarBuilder {
 public:
  /// Builds from one catalogue entry; false with `error` on a bad entry.
  bool Build(const nlohmann::ordered_json& car, std::string& error);

  const std::string& templateName() const { return name_; }
  const nlohmann::ordered_json& document() const { return doc_; }
  /// Material name -> material document (the car's own paints).
  const std::map<std::string, nlohmann::ordered_json>& materials() const { return materials_; }
  /// Model name -> model document (the car's body shell and greenhouse).
  const std::map<std::string, nlohmann::ordered_json>& models() const { return models_; }

  /// Template name -> document: the templates the car places that other cars place too (its
  /// wheel, the five booster visuals).
  const std::map<std::string, nlohmann::ordered_json>& sharedTemplates() const { return shared_; }

  static double TopSpeed(int speed) { return 120 + 0.9 * speed; }

 private:
  struct Style {
    double length, width, bodyHeight, cabinShare, cabinHeight, cabinOffset, wheelRadius, mass;
    bool allWheelDrive;
    double noseDrop, tailDrop, bevel, rake;
  };
  static bool FindStyle(const std::string& name, Style& out);
  nlohmann::ordered_json Body(const Style& st, const nlohmann::ordered_json& body);
  /// An instance of the shared wheel template of `radius`, which it adds to the shared ones.
  nlohmann::ordered_json Wheel(const std::string& name, double x, double y, double z, double radius,
                               double width);
  /// Instances of the shared booster templates with the car's flame positions.
  nlohmann::ordered_json Boosters(const Style& st, const nlohmann::ordered_json& names);
  /// The five booster visuals, by slot, into the shared templates.
  void AddBoosterTemplates();
  nlohmann::ordered_json Celebration();
  /// A particle system on a child of the car.
  static nlohmann::ordered_json Effect(const std::string& name, const std::array<double, 3>& at,
                                       const nlohmann::ordered_json& rotation,
                                       const nlohmann::ordered_json& fields);

  std::string name_;
  std::string paint_, trim_, lower_;
  int index_ = 0;
  nlohmann::ordered_json doc_;
  std::map<std::string, nlohmann::ordered_json> materials_;
  std::map<std::string, nlohmann::ordered_json> models_;
  std::map<std::string, nlohmann::ordered_json> shared_;
};

}  // namespace cargen
