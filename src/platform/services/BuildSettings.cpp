// BuildSettings: dotted look-ups into the settings file.
#include "platform/services/BuildSettings.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/Json.h"

namespace platform {

using nlohmann::ordered_json;

// Holds one JSON object and answers look-ups by dotted path. Loading falls back to an empty object
// on failure, so the look-ups need no separate error state. The named getters build a path and go
// through Text, which walks the tree with Find and reports a missing or mistyped member through
// WarnOnce. TestDeviceIds follows the same pattern for a list.
std::filesystem::path BuildSettings::DefaultPath() {
  return std::filesystem::path(STUNT_CONTENT_DIR) / "build-settings.json";
}

BuildSettings::BuildSettings(ordered_json root, std::string origin)
    : root_(std::move(root)), origin_(std::move(origin)) {}

// The root starts as an empty object for the early return; when the file opens, the whole instance
// is replaced by what FromText builds.
BuildSettings::BuildSettings(const std::filesystem::path& file)
    : root_(ordered_json::object()), origin_(file.string()) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Build settings: cannot read ", origin_, "; every setting is empty");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  *this = FromText(text.str(), origin_);
}

BuildSettings BuildSettings::FromText(std::string_view text, std::string origin) {
  std::string error;
  std::optional<ordered_json> root = Json::Parse(text, &error);
  // Valid JSON of another type, such as [1], is refused too, because Find looks up members from
  // the root.
  if (!root || !root->is_object()) {
    Log::Error("Build settings: ", origin, " is not a JSON object (", error,
               "); every setting is empty");
    return BuildSettings(ordered_json::object(), std::move(origin));
  }
  return BuildSettings(std::move(*root), std::move(origin));
}

const ordered_json* BuildSettings::Find(std::string_view path) const {
  const ordered_json* node = &root_;
  size_t at = 0;
  // For "links.store" the names are [0,5) and [6,11), then at becomes 12 and the loop ends. Using
  // <= makes "links." look up an empty last name instead of returning the links object.
  while (at <= path.size()) {
    size_t dot = path.find('.', at);
    if (dot == std::string_view::npos) dot = path.size();
    const std::string_view name = path.substr(at, dot - at);
    // A path that goes on below a text or a list counts as missing.
    if (!node->is_object()) return nullptr;
    const auto member = node->find(name);
    if (member == node->end()) return nullptr;
    node = &*member;
    at = dot + 1;
  }
  return node;
}

void BuildSettings::WarnOnce(std::string_view path, std::string_view problem) const {
  // Keyed by path alone, so a path is logged once however often it is read.
  if (warned_.contains(path)) return;
  warned_.emplace(path);
  Log::Warning("Build settings: \"", path, "\" ", problem, " in ", origin_,
               "; using an empty value");
}

std::string BuildSettings::Text(std::string_view path) const {
  const ordered_json* value = Find(path);
  // A member that is present but null is not missing; it fails the string check below.
  if (value == nullptr) {
    WarnOnce(path, "is missing");
    return {};
  }
  if (!value->is_string()) {
    WarnOnce(path, "is not a text");
    return {};
  }
  return value->get<std::string>();
}

std::string BuildSettings::AdUnitId(std::string_view network, std::string_view format) const {
  // For example, "admob" and "banner" give "admob.adUnits.banner". Find splits at every dot, so
  // neither part can name a member that contains one.
  return Text(std::string(network) + ".adUnits." + std::string(format));
}

std::string BuildSettings::AppId(std::string_view network) const {
  return Text(std::string(network) + ".appId");
}

std::string BuildSettings::SdkKey(std::string_view network) const {
  return Text(std::string(network) + ".sdkKey");
}

std::string BuildSettings::AmazonSlotId(std::string_view format) const {
  return Text("amazon.slots." + std::string(format));
}

std::vector<std::string> BuildSettings::TestDeviceIds() const {
  constexpr std::string_view kPath = "testDeviceIds";
  const ordered_json* value = Find(kPath);
  std::vector<std::string> ids;
  if (value == nullptr) {
    WarnOnce(kPath, "is missing");
  } else if (!Json::ReadValue(*value, ids)) {
    WarnOnce(kPath, "is not a list of texts");
  }
  return ids;
}

}  // namespace platform
