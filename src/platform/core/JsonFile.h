// JsonFile: reads a content file (scene, template, material, build table) whole and parses it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

class JsonFile {
 public:
  /// No value when the file cannot be opened; a discarded value when it is not JSON. The file
  /// is read into memory first, so the parser works on a buffer rather than a stream.
  static std::optional<nlohmann::json> Read(const std::string& path);
};

}  // namespace platform
