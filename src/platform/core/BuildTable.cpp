// BuildTable: reads content/build.json.
#include "platform/core/BuildTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace platform {

// Loads the ordered scene list and opening scene, and translates between scene names and build
// indices. Load clears the old table first, so a failed reload does not keep earlier scenes.
bool BuildTable::Load(const std::string& file) {
  scenes_.clear();
  opening_.clear();
  std::optional<nlohmann::json> read = JsonFile::Read(file);
  if (!read) {
    Log::Error("Build table not found: ", file);
    return false;
  }
  const nlohmann::json& doc = *read;
  // The order matters: "scenes" is looked up only once the document is known to be an object that
  // contains it.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") ||
      !doc["scenes"].is_array()) {
    Log::Error("Build table ", file, " is not {\"opening\": ..., \"scenes\": [...]}");
    return false;
  }
  for (auto& s : doc["scenes"]) {
    if (!s.is_string()) {
      Log::Error("Build table ", file, ": scene names must be texts");
      // Names before the bad one are already stored: ["A", 5] would otherwise leave "A" behind.
      scenes_.clear();
      return false;
    }
    scenes_.push_back(s.get<std::string>());
  }
  if (doc.contains("opening") && doc["opening"].is_string()) {
    opening_ = doc["opening"].get<std::string>();
  } else if (!scenes_.empty()) {
    opening_ = scenes_.front();
  }
  // With opening "X" and scenes ["A", "B"], the opening becomes empty, but the scenes stay and
  // Load returns true.
  if (!opening_.empty() && IndexOf(opening_) < 0) {
    Log::Error("Build table ", file, ": opening scene ", opening_, " is not in the table");
    opening_.clear();
  }
  return true;
}

int BuildTable::IndexOf(std::string_view name) const {
  auto it = std::find(scenes_.begin(), scenes_.end(), name);
  return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

std::string BuildTable::NameAt(int index) const {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) return {};
  return scenes_[static_cast<size_t>(index)];
}

}  // namespace platform
