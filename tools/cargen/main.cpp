// stunt_cargen: writes the car templates and paints from the car catalogue.
//
//   stunt_cargen --content DIR [--check]
//
// Reads DIR/cars/catalogue.json, checks what the game expects of it (at least 30 cars in index
// order, unique names, a display order of the same cars that starts with cars 0 and 1 and ends
// with car 24, no video counter on cars 0 and 1), and writes DIR/templates/Car_NN.json, the
// wheels and booster visuals the cars share (DIR/templates/CarWheel_RRR.json,
// CarBooster_LOOK.json), DIR/materials/car_nn_paint.json / car_nn_trim.json and
// DIR/models/car_nn_body.json / car_nn_cabin.json. With --check it writes nothing and fails
// when a committed file differs from what the catalogue makes (run it without --check after
// editing the catalogue).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CarBuilder.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// JSON with each object description on a line of its own and no indentation: the game reads
/// every character of it on a scene's first load, and a line per object still gives readable
/// diffs.
void Compact(const json& j, std::string& out) {
  if (!j.is_object()) {
    out += j.dump();
    return;
  }
  out += '{';
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) out += ',';
    first = false;
    out += json(it.key()).dump() + ':';
    if (it.key() == "children" && it->is_array() && !it->empty()) {
      out += "[\n";
      for (size_t i = 0; i < it->size(); ++i) {
        if (i) out += ",\n";
        Compact((*it)[i], out);
      }
      out += ']';
    } else {
      out += it->dump();
    }
  }
  out += '}';
}

std::string Compact(const json& j) {
  std::string out;
  Compact(j, out);
  return out + "\n";
}

/// Writes or (check) compares one file; false on a difference or failure.
bool Emit(const fs::path& file, const std::string& text, bool check) {
  if (ReadAll(file) == text) return true;
  if (check) {
    std::fprintf(stderr, "%s is not what the catalogue makes\n", file.c_str());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
}

bool CheckCatalogue(const json& doc, const fs::path& file) {
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
    return false;
  };
  if (!doc.is_object() || !doc.contains("cars") || !doc["cars"].is_array()) {
    return fail("needs a 'cars' list");
  }
  const json& cars = doc["cars"];
  if (cars.size() < 30) return fail("needs at least 30 cars (car 29 is the ball-match car)");
  std::set<std::string> names;
  for (size_t i = 0; i < cars.size(); ++i) {
    const json& c = cars[i];
    if (!c.is_object() || c.value("index", -1) != static_cast<int>(i)) {
      return fail("car " + std::to_string(i) + " is out of index order");
    }
    if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty()) {
      return fail("car " + std::to_string(i) + " has no name");
    }
    if (!names.insert(c["name"].get<std::string>()).second) {
      return fail("two cars are named " + c["name"].get<std::string>());
    }
    if (!c.contains("info") || !c["info"].is_string()) {
      return fail("car " + std::to_string(i) + " has no info text");
    }
    for (const char* key : {"videoCount", "coinsPrice"}) {
      if (!c.contains(key) || !c[key].is_number_integer() || c[key].get<int>() < 0) {
        return fail("car " + std::to_string(i) + " needs a whole '" + key + "' of 0 or more");
      }
    }
    for (const char* key : {"locked", "unlockThroughCoins"}) {
      if (!c.contains(key) || !c[key].is_boolean()) {
        return fail("car " + std::to_string(i) + " needs '" + key + "' true or false");
      }
    }
    if (c["unlockThroughCoins"].get<bool>() != (c["coinsPrice"].get<int>() > 0)) {
      return fail("car " + std::to_string(i) + " has a coin price exactly when it can be bought");
    }
  }
  if (cars[0]["videoCount"] != 0 || cars[1]["videoCount"] != 0) {
    return fail("cars 0 and 1 show no video counter: their videoCount must be 0");
  }
  const json& order = doc.contains("displayOrder") ? doc["displayOrder"] : json();
  if (!order.is_array() || order.size() != cars.size()) {
    return fail("'displayOrder' must list every car once");
  }
  std::set<std::string> listed;
  for (const json& n : order) {
    if (!n.is_string() || !names.count(n.get<std::string>()) ||
        !listed.insert(n.get<std::string>()).second) {
      return fail("'displayOrder' must list every car once");
    }
  }
  if (order[0] != cars[0]["name"] || order[1] != cars[1]["name"] ||
      order.back() != cars[24]["name"]) {
    return fail("'displayOrder' must start with cars 0 and 1 and end with car 24");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else {
      std::fprintf(stderr, "usage: stunt_cargen --content DIR [--check]\n");
      return 2;
    }
  }
  if (content.empty()) {
    std::fprintf(stderr, "usage: stunt_cargen --content DIR [--check]\n");
    return 2;
  }
  const fs::path file = content / "cars" / "catalogue.json";
  std::ifstream in(file);
  const json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    std::fprintf(stderr, "%s: not valid JSON\n", file.c_str());
    return 1;
  }
  if (!CheckCatalogue(doc, file)) return 1;
  bool ok = true;
  std::map<std::string, json> shared;
  cargen::CarBuilder builder;
  for (const json& car : doc["cars"]) {
    std::string error;
    if (!builder.Build(car, error)) {
      std::fprintf(stderr, "%s: car %s: %s\n", file.c_str(), car["name"].get<std::string>().c_str(),
                   error.c_str());
      ok = false;
      continue;
    }
    ok = Emit(content / "templates" / (builder.templateName() + ".json"),
              Compact(builder.document()), check) &&
         ok;
    for (const auto& [name, material] : builder.materials()) {
      ok = Emit(content / "materials" / (name + ".json"), material.dump() + "\n", check) && ok;
    }
    shared.insert(builder.sharedTemplates().begin(), builder.sharedTemplates().end());
    if (!check) fs::create_directories(content / "models");
    for (const auto& [name, model] : builder.models()) {
      ok = Emit(content / "models" / (name + ".json"), model.dump() + "\n", check) && ok;
    }
  }
  for (const auto& [name, doc] : shared) {
    ok = Emit(content / "templates" / (name + ".json"), Compact(doc), check) && ok;
  }
  if (ok && !check) std::printf("stunt_cargen: %zu cars\n", doc["cars"].size());
  return ok ? 0 : 1;
}
