// CarBuilder: bodies by style, wheels, boosters, physics from the statistics.
#include "CarBuilder.h"

#include "BodyModel.h"
#include "CarSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace cargen {
namespace {

using json = nlohmann::ordered_json;

// Every coordinate goes through Round, so values are written to a thousandth and a mirrored zero
// never comes out as -0.
json Vec(double x, double y, double z) {
  return json::array({Round(x), Round(y), Round(z)});
}
// The size is in full extents, and a cylinder's axis is its Y: callers that want it lying down
// pass a rotation. Without one the "rotation" key is left out. The object gets a renderer and no
// collider, so it is for show.
json Shape(const std::string& name, double x, double y, double z, const char* mesh, double sx,
           double sy, double sz, const std::string& material, json rotation = nullptr) {
  json o = {{"name", name}, {"position", Vec(x, y, z)}};
  if (!rotation.is_null()) o["rotation"] = rotation;
  o["components"] = json::array(
      {{{"type", "MeshRenderer"},
        {"fields", {{"mesh", mesh}, {"size", Vec(sx, sy, sz)}, {"material", material}}}}});
  return o;
}
// Placed at the origin because BodyModel already puts its vertices in the car's own coordinates,
// height above the road included. `model` must be a key that Body has stored in models_.
json ModelShape(const std::string& name, const std::string& model, const std::string& material) {
  return {
      {"name", name},
      {"position", Vec(0, 0, 0)},
      {"components",
       json::array({{{"type", "MeshRenderer"},
                     {"fields", {{"mesh", "Model"}, {"model", model}, {"material", material}}}}})}};
}
// Full size first, then the centre in the car's coordinates.
json BoxCollider(double sx, double sy, double sz, double cx, double cy, double cz) {
  return {{"type", "BoxCollider"},
          {"fields", {{"size", Vec(sx, sy, sz)}, {"center", Vec(cx, cy, cz)}}}};
}
// Accepts exactly three numbers from 0 to 1, both ends included. A missing colour arrives as null
// and fails the array test. On failure `out` stays as it was.
bool ReadColour(const json& j, json& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const json& c : j) {
    if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) return false;
  }
  out = j;
  return true;
}
// Reads one statistic. A bad one records its message only if `error` is still empty, so the first
// fault is the one reported, and the returned 0 is a mere filler: callers must test `error` before
// using the number. 50.0 is refused, being no integer. The contains test has to come first, as
// indexing a const object by an absent key is undefined.
int Stat(const json& car, const char* key, std::string& error) {
  if (!car.contains(key) || !car[key].is_number_integer() || car[key].get<int>() < 0 ||
      car[key].get<int>() > 100) {
    if (error.empty()) error = std::string("'") + key + "' must be a whole number 0 to 100";
    return 0;
  }
  return car[key].get<int>();
}

}  // namespace

// Leaves `out` untouched when the style is unknown.
bool CarBuilder::FindStyle(const std::string& name, Style& out) {
  // The rows are filled by position, so their order must follow the fields of Style. Cabin share
  // and offset are fractions of the length: a sedan's cabin is 4.5 * 0.45 = 2.025 m long and sits
  // 0.18 m behind the middle. A cabin height of 0, as for the buggy, means no greenhouse, no
  // painted roof and no cabin collider.
  static const std::map<std::string, Style> styles = {
      // length, width, body, cabin share, cabin height, cabin offset, wheel, mass, 4wd,
      // nose drop, tail drop (shares of the body's height), bevel, screen rake
      {"hatch", {3.8, 1.75, 0.55, 0.55, 0.55, -0.08, 0.32, 1050, false, 0.35, 0.1, 0.18, 0.22}},
      {"sedan", {4.5, 1.8, 0.52, 0.45, 0.5, -0.04, 0.34, 1300, false, 0.35, 0.25, 0.15, 0.22}},
      {"coupe", {4.3, 1.85, 0.48, 0.36, 0.42, -0.14, 0.34, 1250, false, 0.45, 0.3, 0.16, 0.28}},
      {"muscle", {4.8, 1.95, 0.58, 0.34, 0.45, -0.18, 0.36, 1500, false, 0.3, 0.25, 0.1, 0.28}},
      {"super", {4.5, 2.0, 0.42, 0.3, 0.38, -0.04, 0.35, 1300, false, 0.5, 0.3, 0.2, 0.32}},
      {"pickup", {5.0, 2.0, 0.68, 0.3, 0.62, 0.1, 0.42, 1900, true, 0.2, 0.05, 0.1, 0.15}},
      {"suv", {4.6, 1.95, 0.72, 0.6, 0.58, -0.08, 0.42, 1800, true, 0.25, 0.1, 0.12, 0.14}},
      {"buggy", {3.5, 1.9, 0.32, 0.4, 0.0, -0.05, 0.45, 900, true, 0.3, 0.2, 0.25, 0}},
      {"van", {4.8, 1.95, 0.8, 0.78, 0.85, -0.06, 0.36, 1900, false, 0.3, 0.05, 0.12, 0.1}},
      {"truck", {4.6, 2.2, 0.75, 0.4, 0.7, 0.02, 0.65, 2400, true, 0.15, 0.05, 0.1, 0.1}},
      // Giant wheels under a short, high body.
      {"monster", {4.2, 2.3, 0.55, 0.42, 0.6, -0.06, 0.9, 2300, true, 0.2, 0.05, 0.14, 0.12}},
  };
  auto it = styles.find(name);
  if (it == styles.end()) return false;
  out = it->second;
  return true;
}

// Returns a placed instance of a wheel template, creating the template in shared_ on the first
// call for a radius. The template's name carries the radius alone, which is enough while Build
// derives the width from the radius. A width that varied on its own would give different wheels
// the same name.
json CarBuilder::Wheel(const std::string& name, double x, double y, double z, double radius,
                       double width) {
  // Wheels of one radius look the same on every car: one shared template, placed four times.
  char templateName[32];
  // The radius in whole millimetres: 0.34 gives CarWheel_340. Rounding rather than cutting keeps a
  // product such as 419.9999 from becoming 419.
  std::snprintf(templateName, sizeof templateName, "CarWheel_%03ld", std::lround(radius * 1000));
  // Looking up a new name inserts a null, which is how the next test knows that the template has
  // yet to be built.
  json& wheel = shared_[templateName];
  if (wheel.is_null()) {
    // The model object is what the car turns and spins; its parts lie with their axle along X.
    const json axle = json::array({0, 0, 90});
    wheel = {{"name", templateName}};
    // Sizes are diameters. For a radius of 0.34 the tyre is 0.68 across, the rim 0.408 and the
    // spokes 0.391, so the spokes end inside the rim. Each layer is a little wider along the axle
    // than the one below (0.02 for the rim, 0.05 for the spokes), so that it shows instead of
    // being buried in the tyre.
    wheel["children"] = json::array(
        {Shape("Tyre", 0, 0, 0, "Cylinder", radius * 2, width, radius * 2, "car_tyre", axle),
         Shape("Rim", 0, 0, 0, "Cylinder", radius * 1.2, width + 0.02, radius * 1.2, "car_rim",
               axle),
         // Two crossed spokes show the wheel turning.
         Shape("SpokeA", 0, 0, 0, "Box", width + 0.05, 0.09, radius * 1.15, "car_chrome"),
         Shape("SpokeB", 0, 0, 0, "Box", width + 0.05, radius * 1.15, 0.09, "car_chrome")});
  }
  return {{"template", templateName}, {"name", name}, {"position", Vec(x, y, z)}};
}

json CarBuilder::Effect(const std::string& name, const std::array<double, 3>& at,
                        const json& rotation, const json& fields) {
  return {{"name", name},
          {"position", Vec(at[0], at[1], at[2])},
          {"rotation", rotation},
          {"components", json::array({{{"type", "ParticleSystem"}, {"fields", fields}}})}};
}

// Starts inactive, and is pitched by -90 so that it sprays upwards from 2 m. The burst of 60 and
// 20 a second over 2 seconds make 100 particles, within the limit of 120.
json CarBuilder::Celebration() {
  return {{"name", "Celebration"},
          {"active", false},
          {"position", Vec(0, 2, 0)},
          {"rotation", json::array({-90, 0, 0})},
          {"components", json::array({{{"type", "ParticleSystem"},
                                       {"fields",
                                        {{"duration", 2},
                                         {"loop", false},
                                         {"emissionRate", 20},
                                         {"burst", 60},
                                         {"maxParticles", 120},
                                         {"startLifetime", 2},
                                         {"startSpeed", 9},
                                         {"startSize", 0.25},
                                         {"startColor", json::array({1, 0.85, 0.2})},
                                         {"shapeAngle", 40},
                                         {"gravity", 1}}}}})}};
}

namespace {

// The booster looks, by slot: the template of slot i is "CarBooster_" + kBoosterLooks[i].
constexpr const char* kBoosterLooks[] = {"Flame", "Plasma", "Frost", "Venom", "Gold"};
// Runs parallel to kBoosterLooks: a new look needs a colour at the same index, since
// AddBoosterTemplates loops over the looks and reads this table by the same number.
constexpr double kBoosterColours[][3] = {
    {1, 0.45, 0.05}, {0.7, 0.2, 1}, {0.5, 0.85, 1}, {0.3, 1, 0.2}, {1, 0.85, 0.2}};

// Used both where the templates are stored and where the cars refer to them, so the two names
// cannot drift apart. `slot` must be below the number of looks.
std::string BoosterTemplateName(size_t slot) {
  return std::string("CarBooster_") + kBoosterLooks[slot];
}

}  // namespace

// Fills shared_ with one inactive template per look. Build calls it after clearing shared_; the
// other way round the templates would be lost and the references made by Boosters would lead
// nowhere.
void CarBuilder::AddBoosterTemplates() {
  for (size_t i = 0; i < std::size(kBoosterLooks); ++i) {
    std::string material = std::string("booster_") + kBoosterLooks[i];
    // Material names are in lower case: slot 0 uses "booster_flame".
    std::transform(material.begin(), material.end(), material.begin(), ::tolower);
    json b = {{"name", BoosterTemplateName(i)}, {"active", false}, {"children", json::array()}};
    for (double side : {-1.0, 1.0}) {
      // Pointing backwards: the emitter's forward axis is the car's -Z, the flame lies along it.
      // Each car places the two flames behind its own tail.
      json flame = {{"name", side < 0 ? "FlameL" : "FlameR"},
                    {"rotation", json::array({0, 180, 0})}};
      const double* colour = kBoosterColours[i];
      // The seed is 1 and 2 for the flames of slot 0, up to 9 and 10 for slot 4, so no two of the
      // ten emitters share one.
      flame["components"] =
          json::array({{{"type", "ParticleSystem"},
                        {"fields",
                         {{"duration", 1},
                          {"loop", true},
                          {"emissionRate", 30},
                          {"maxParticles", 40},
                          {"startLifetime", 0.4},
                          {"startSpeed", 4},
                          {"startSize", 0.2},
                          {"startColor", json::array({colour[0], colour[1], colour[2]})},
                          {"shapeAngle", 12},
                          {"seed", static_cast<int>(i * 2 + (side > 0 ? 1 : 0) + 1)}}}}});
      // The cylinder is 0.7 long and its centre is moved by half of that, so it begins at the
      // emitter and reaches backwards from there. The turn of 90 about X lays its axis along the
      // flame.
      flame["children"] = json::array({Shape("Cone", 0, 0, 0.35, "Cylinder", 0.22, 0.7, 0.22,
                                             material, json::array({90, 0, 0}))});
      b["children"].push_back(flame);
    }
    shared_[BoosterTemplateName(i)] = b;
  }
}

// The position of a name in the list picks the look: the first name gets Flame, the second Plasma.
// The list may not be longer than kBoosterLooks, which Build ensures by demanding five names.
json CarBuilder::Boosters(const Style& st, const json& names) {
  // The same formula for the hull's underside stands in Body and Build. Change all three together,
  // or flames, shell and colliders part company.
  const double bottom = std::max(0.42, st.wheelRadius + 0.1);
  // Clear of the rear bumper, whose back face is 0.09 behind the tail.
  const double z = -st.length / 2 - 0.35;
  json boosters = {{"name", "Boosters"}, {"children", json::array()}};
  for (size_t i = 0; i < names.size(); ++i) {
    // The overrides set the position alone; rotation, particles and cone come from the template. A
    // sedan's flames sit 1.8 * 0.28 = 0.504 to either side at a height of 0.44 + 0.15 = 0.59.
    boosters["children"].push_back(
        {{"template", BoosterTemplateName(i)},
         {"name", names[i]},
         {"overrides",
          {{"FlameL", {{"position", Vec(-1.0 * st.width * 0.28, bottom + 0.15, z)}}},
           {"FlameR", {{"position", Vec(1.0 * st.width * 0.28, bottom + 0.15, z)}}}}}});
  }
  return boosters;
}

// Returns the visible parts and, on the way, stores the hull and cabin meshes in models_. It reads
// lower_, index_, paint_ and trim_, so Build must set those first. Nothing made here collides: the
// car's boxes are built separately in Build from the same style numbers.
json CarBuilder::Body(const Style& st, const json& body) {
  const std::string style = body["style"].get<std::string>();
  const double L = st.length, W = st.width, h = st.bodyHeight, r = st.wheelRadius;
  // Leaves 0.1 m between the top of the wheels and the hull's underside: 0.44 for a sedan, 1.0 for
  // a monster.
  const double bottom = std::max(0.42, r + 0.1);
  const double top = bottom + h;
  const double cabinLen = L * st.cabinShare, cabinZ = L * st.cabinOffset;
  const double cabinW = W * 0.86;
  // Filled by position. The drops turn from shares of the height into metres here: a sedan's nose
  // falls 0.52 * 0.35 = 0.182, which Vary then moves by up to a quarter. Anything below that must
  // fit the slopes or the screens has to read `shape`, not `st`.
  const BodyShape shape =
      BodyShape::Vary({L, W, bottom, h, h * st.noseDrop, h * st.tailDrop, st.bevel, cabinLen,
                       cabinW, st.cabinHeight, cabinZ, st.rake},
                      index_);
  models_[lower_ + "_body"] = BodyModel::Hull(shape);
  json parts = json::array();
  parts.push_back(ModelShape("Chassis", lower_ + "_body", paint_));
  // Bumpers and lights, on the nose and the tail below where the bonnet and boot fall to.
  const double noseTop = top - shape.noseDrop, tailTop = top - shape.tailDrop;
  // As wide as the hull's ends, which Hull draws in by a tenth. The box reaches 0.05 into the
  // nose, so no gap shows.
  parts.push_back(
      Shape("BumperF", 0, bottom + 0.1, L / 2 + 0.02, "Box", W * 0.9, 0.2, 0.14, trim_));
  parts.push_back(
      Shape("BumperR", 0, bottom + 0.1, -L / 2 - 0.02, "Box", W * 0.9, 0.2, 0.14, trim_));
  for (double side : {-1.0, 1.0}) {
    const std::string s = side < 0 ? "L" : "R";
    parts.push_back(Shape("Headlight" + s, side * W * 0.3, noseTop - 0.12, L / 2 + 0.01, "Box", 0.3,
                          0.12, 0.04, "car_light"));
    parts.push_back(Shape("Taillight" + s, side * W * 0.32, tailTop - 0.12, -L / 2 - 0.01, "Box",
                          0.28, 0.1, 0.04, "car_tail"));
  }
  // The beam the headlights throw on the road ahead (it shows after dark).
  json beam = {{"name", "HeadlightBeam"},
               {"position", Vec(0, noseTop - 0.1, L / 2 + 0.3)},
               {"rotation", json::array({8, 0, 0})}};
  // Tilted 8 degrees down from just ahead of the nose: on a sedan without variation, about 0.68 m
  // up, the middle of the beam meets a flat road some 4.8 m further on.
  beam["components"] = json::array({{{"type", "Light"},
                                     {"fields",
                                      {{"type", "Spot"},
                                       {"color", json::array({1, 0.94, 0.78})},
                                       {"intensity", 2.4},
                                       {"shadows", "None"},
                                       {"range", 38},
                                       {"spotAngle", 60}}}}});
  parts.push_back(beam);
  if (st.cabinHeight > 0) {
    models_[lower_ + "_cabin"] = BodyModel::Cabin(shape);
    parts.push_back(ModelShape("Cabin", lower_ + "_cabin", "car_glass"));
    // The painted roof on the greenhouse.
    const double roofLen = cabinLen * (1 - 1.5 * shape.rake);
    // The middle of the roof ring that Cabin builds: the windscreen leans in by the full rake and
    // the rear window by half, which shifts the centre back by a quarter of it. With a rake of
    // 0.22, a sedan's 2.025 m cabin has a roof 1.357 long, centred 0.111 behind the cabin's
    // middle.
    const double roofZ = cabinZ + cabinLen * (0.25 * shape.rake - 0.5 * shape.rake);
    parts.push_back(Shape("Roof", 0, top + st.cabinHeight + 0.02, roofZ, "Box", cabinW * 0.88, 0.05,
                          roofLen * 0.98, paint_));
  }
  if (body.value("stripes", false)) {
    // Along both flanks, where the sides stand straight.
    for (double side : {-1.0, 1.0}) {
      // The strip is 0.01 thick and its centre is 0.005 out, so its inner face lies on the hull's
      // side.
      parts.push_back(Shape(side < 0 ? "StripeL" : "StripeR", side * (W / 2 + 0.005),
                            bottom + h * 0.55, 0, "Box", 0.01, h * 0.14, L * 0.72, trim_));
    }
  }
  if (body.value("spoiler", false)) {
    // The posts stand on the boot, which lies lower than the roof line.
    const double deck = top - shape.tailDrop * 0.85;
    for (double side : {-1.0, 1.0}) {
      // The posts stand 0.3 m ahead of the tail, where the boot has not yet fallen all the way;
      // hence the 0.85 of the drop in the deck height. They are 0.4 high, and the wing's underside
      // dips 0.01 into their tops.
      parts.push_back(Shape(side < 0 ? "WingPostL" : "WingPostR", side * W * 0.3, deck + 0.2,
                            -L / 2 + 0.3, "Box", 0.08, 0.4, 0.12, trim_));
    }
    parts.push_back(
        Shape("Wing", 0, deck + 0.42, -L / 2 + 0.28, "Box", W * 0.95, 0.06, 0.45, trim_));
  }
  if (style == "pickup") {
    // The load bed runs from the back of the cabin to the tail.
    const double bedLen = cabinZ - cabinLen / 2 + L / 2;
    for (double side : {-1.0, 1.0}) {
      // For the pickup the cabin ends at 0.5 - 0.75 = -0.25, so the bed is 2.25 long with its
      // centre at -1.375.
      parts.push_back(Shape(side < 0 ? "BedL" : "BedR", side * (W / 2 - 0.05), top + 0.2,
                            -L / 2 + bedLen / 2, "Box", 0.1, 0.4, bedLen, trim_));
    }
    parts.push_back(
        Shape("BullBar", 0, bottom + 0.35, L / 2 + 0.2, "Box", W * 0.7, 0.5, 0.08, "car_chrome"));
  } else if (style == "buggy") {
    // Roll cage: four posts and a roof frame.
    for (double side : {-1.0, 1.0}) {
      for (double end : {-1.0, 1.0}) {
        parts.push_back(Shape(std::string("Cage") + (side < 0 ? "L" : "R") + (end < 0 ? "B" : "F"),
                              side * W * 0.36, top + 0.45, end * L * 0.2, "Cylinder", 0.08, 0.9,
                              0.08, trim_));
      }
      parts.push_back(Shape(side < 0 ? "CageTopL" : "CageTopR", side * W * 0.36, top + 0.9, 0,
                            "Box", 0.08, 0.08, L * 0.42, trim_));
    }
    parts.push_back(Shape("Seat", 0, top + 0.2, -0.1, "Box", W * 0.5, 0.4, 0.5, "car_tyre"));
    parts.push_back(
        Shape("Engine", 0, top + 0.15, -L * 0.36, "Box", W * 0.5, 0.3, 0.5, "car_chrome"));
  } else if (style == "truck") {
    for (int i = 0; i < 4; ++i) {
      // Offsets of -0.45, -0.15, 0.15 and 0.45 centre the row on the car.
      parts.push_back(Shape("RoofLight" + std::to_string(i), (i - 1.5) * 0.3,
                            top + st.cabinHeight + 0.08, cabinZ + cabinLen * 0.3, "Box", 0.18, 0.14,
                            0.1, "car_light"));
    }
  } else if (style == "monster") {
    // A roof light bar, a push bar for the ball and wheel arches over the giant tyres.
    for (int i = 0; i < 4; ++i) {
      parts.push_back(Shape("RoofLight" + std::to_string(i), (i - 1.5) * 0.32,
                            top + st.cabinHeight + 0.08, cabinZ + cabinLen * 0.3, "Box", 0.2, 0.14,
                            0.1, "car_light"));
    }
    parts.push_back(
        Shape("PushBar", 0, bottom + 0.2, L / 2 + 0.25, "Box", W * 0.9, 0.4, 0.16, "car_chrome"));
    for (double side : {-1.0, 1.0}) {
      for (double end : {-1.0, 1.0}) {
        // 0.3 of the length is half the wheelbase of 0.6 that Build uses for this style; the
        // arches leave the wheels if one changes without the other.
        parts.push_back(Shape(std::string("Arch") + (side < 0 ? "L" : "R") + (end < 0 ? "B" : "F"),
                              side * W * 0.47, bottom + 0.05, end * L * 0.3, "Box", W * 0.12, 0.12,
                              r * 1.9, trim_));
      }
    }
  } else if (style == "muscle") {
    parts.push_back(
        Shape("Scoop", 0, top + 0.1, L * 0.25, "Box", W * 0.3, 0.2, L * 0.18, "car_chrome"));
  }
  return parts;
}

// Checks the whole entry before touching the previous car's results. On false, `error` says why,
// materials_ is already empty, and doc_, models_ and shared_ still hold the last car built, so
// callers must not take them for this one. On true all four describe this car.
bool CarBuilder::Build(const json& car, std::string& error) {
  error.clear();
  materials_.clear();
  // A negative index is refused here: the JSON parser stores non-negative whole numbers as
  // unsigned and negative ones as signed.
  if (!car.is_object() || !car.contains("index") || !car["index"].is_number_unsigned()) {
    error = "needs an 'index'";
    return false;
  }
  const int index = car["index"].get<int>();
  char name[32];
  // At least two digits: 7 gives Car_07, 123 gives Car_123.
  std::snprintf(name, sizeof name, "Car_%02d", index);
  name_ = name;
  if (car.value("template", std::string()) != name_) {
    error = "'template' must be " + name_;
    return false;
  }
  const int speed = Stat(car, "speed", error);
  const int handling = Stat(car, "handling", error);
  const int acceleration = Stat(car, "acceleration", error);
  if (!error.empty()) return false;
  // An absent body becomes a null, which the object test below rejects. The reference keeps the
  // temporary alive to the end of the function.
  const json& body = car.contains("body") ? car["body"] : json();
  Style st;
  if (!body.is_object() || !body.contains("style") || !body["style"].is_string() ||
      !FindStyle(body["style"].get<std::string>(), st)) {
    error = "'body' needs a known 'style'";
    return false;
  }
  json paint, trim;
  if (!ReadColour(body.value("paint", json()), paint) ||
      !ReadColour(body.value("trim", json()), trim)) {
    error = "'body' needs 'paint' and 'trim' colours of three numbers 0 to 1";
    return false;
  }
  const json& boosters = car.contains("boosters") ? car["boosters"] : json();
  // Five, one for each entry of kBoosterLooks.
  if (!boosters.is_array() || boosters.size() != 5) {
    error = "needs five 'boosters' names";
    return false;
  }
  for (const json& b : boosters) {
    if (!b.is_string() || b.get<std::string>().empty()) {
      error = "booster names must be texts";
      return false;
    }
  }
  lower_ = name_;
  std::transform(lower_.begin(), lower_.end(), lower_.begin(), ::tolower);
  index_ = index;
  // Both must be emptied before AddBoosterTemplates, Body and Wheel add to them, or the meshes and
  // templates of the previous car would be carried over.
  models_.clear();
  shared_.clear();
  AddBoosterTemplates();
  paint_ = lower_ + "_paint";
  trim_ = lower_ + "_trim";
  materials_[paint_] = {{"color", paint}};
  materials_[trim_] = {{"color", trim}};

  const double r = st.wheelRadius, L = st.length, W = st.width;
  const double tyre = 0.22 + r * 0.25;
  const double wheelbase = L * (body["style"] == "buggy" ? 0.66 : 0.6);
  // A fifth of the tyre's width stands out beyond the body: for a sedan the tyre is 0.305 wide and
  // its outer face is 0.061 outside the flank.
  const double wx = W / 2 - tyre * 0.3;
  // The controller finds wheels, dust and sparks by path, so the names given to those children
  // below must match the paths put together from this root.
  const std::string root = "/" + name_ + "/";
  json children = json::array();
  children.push_back(Celebration());  // first child: shown at the finish
  for (json& p : Body(st, body)) children.push_back(std::move(p));
  // Centred one radius up, so the tyre just touches the road at height 0.
  children.push_back(Wheel("WheelFL", -wx, r, wheelbase / 2, r, tyre));
  children.push_back(Wheel("WheelFR", wx, r, wheelbase / 2, r, tyre));
  children.push_back(Wheel("WheelRL", -wx, r, -wheelbase / 2, r, tyre));
  children.push_back(Wheel("WheelRR", wx, r, -wheelbase / 2, r, tyre));
  children.push_back(Boosters(st, boosters));
  // With a rate of 0 it gives off nothing by itself; the controller receives its path and a
  // separate dustRate.
  children.push_back(Effect("Dust", {0, 0.25, -L / 2}, json::array({-30, 180, 0}),
                            {{"loop", true},
                             {"emissionRate", 0},
                             {"maxParticles", 80},
                             {"startLifetime", 1.1},
                             {"startSpeed", 2},
                             {"startSize", 0.8},
                             {"startColor", json::array({0.5, 0.46, 0.4, 0.55})},
                             {"shapeAngle", 35},
                             {"gravity", -0.05},
                             {"seed", index + 11}}));
  children.push_back(Effect("Sparks", {0, 0.3, 0}, json::array({-90, 0, 0}),
                            {{"loop", false},
                             {"playOnStart", false},
                             {"emissionRate", 0},
                             {"maxParticles", 120},
                             {"startLifetime", 0.45},
                             {"startSpeed", 7},
                             {"startSize", 0.12},
                             {"startColor", json::array({1, 0.75, 0.3})},
                             {"shapeAngle", 75},
                             {"gravity", 1},
                             {"seed", index + 41}}));
  children.push_back(SoundsChild(body["style"].get<std::string>()));

  const double bottom = std::max(0.42, r + 0.1);
  // Taken from the style, not from the varied shape, so cars of one style share the same collision
  // boxes whatever their index.
  json colliders =
      json::array({BoxCollider(W, st.bodyHeight, L, 0, bottom + st.bodyHeight / 2, 0)});
  if (st.cabinHeight > 0) {
    // 0.86 is the cabin width used in Body; keep the two equal so that the box fits the glass.
    colliders.push_back(BoxCollider(W * 0.86, st.cabinHeight, L * st.cabinShare, 0,
                                    bottom + st.bodyHeight + st.cabinHeight / 2,
                                    L * st.cabinOffset));
  }
  // 1 at 1200 kg. Brakes, handbrake and rolling resistance grow with the mass, so a heavy car
  // slows as readily as a light one for the same settings: a sedan of 1300 kg brakes with 130.
  const double massScale = st.mass / 1200;
  const bool soft =
      body["style"] == "truck" || body["style"] == "buggy" || body["style"] == "monster";
  json wheels = json::array();
  for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    // The sixth letter tells the axle: F in WheelFL, R in WheelRL. Front wheels steer, rear wheels
    // take the handbrake and the drive, and the front ones drive too with all-wheel drive.
    const bool front = w[5] == 'F';
    wheels.push_back({{"model", root + w},
                      {"radius", Round(r)},
                      {"steer", front},
                      {"drive", !front || st.allWheelDrive},
                      {"handbrake", !front}});
  }
  // Statistics run from 0 to 100, which spans 3.5 to 8 of motor force per kilogram, 26 to 38
  // degrees of steering (8 to 14 at high speed) and a grip of 1.7 to 2.5. A sedan with
  // acceleration 50 gets 1300 * 5.75 = 7475.
  json controller = {{"wheels", wheels},
                     {"topSpeed", Round(TopSpeed(speed))},
                     {"motorForce", Round(st.mass * (3.5 + 0.045 * acceleration))},
                     {"brakeForce", Round(120 * massScale)},
                     {"handbrakeForce", Round(200 * massScale)},
                     {"maxSteerAngle", Round(26 + 0.12 * handling)},
                     {"highSpeedSteerAngle", Round(8 + 0.06 * handling)},
                     {"steerSpeed", Round(150 + handling)},
                     {"suspensionRestLength", soft ? 0.4 : 0.3},
                     {"suspensionStiffness", soft                       ? 24
                                             : body["style"] == "super" ? 38
                                                                        : 30},
                     {"grip", Round(1.7 + 0.008 * handling)},
                     {"rollingResistance", Round(1.5 * massScale)},
                     {"dust", root + "Dust"},
                     {"dustRate", 30},
                     {"sparks", root + "Sparks"},
                     {"playerControl", true}};
  json components = json::array();
  // The centre of mass lies below the axles, at 0.8 of the wheel radius (0.272 for a sedan), well
  // under the hull, which makes the car harder to tip over.
  components.push_back(
      {{"type", "RigidBody"},
       {"fields",
        {{"mass", st.mass}, {"centerOfMass", Vec(0, r * 0.8, 0)}, {"angularDrag", 0.1}}}});
  for (json& c : colliders) components.push_back(std::move(c));
  components.push_back({{"type", "CarController"}, {"fields", controller}});
  components.push_back({{"type", "BlobShadow"},
                        {"fields", {{"size", json::array({Round(W * 1.15), Round(L * 1.08)})}}}});
  components.push_back(CarAudioComponent(root, body["style"].get<std::string>()));
  // Set last, once nothing can fail validation any more. Meshes, shared templates and materials
  // are not part of it; they stay in their own members.
  doc_ = {{"name", name_},
          {"tag", "Player"},
          {"layer", 8},
          {"components", components},
          {"children", children}};
  return true;
}

}  // namespace cargen
