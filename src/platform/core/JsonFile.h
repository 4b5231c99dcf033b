// JsonFile: reads a content file (scene, template, material, build table) whole and parses it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

class JsonFile {
 public:
  /// No value when the file cannot be opened; a discarded value when it is not JSON. The file
  /// is read into memory first, so the parser works on a buffer rather than a stream.
  static std::optional<nlohmann::json> Parse(const std::string& path);
  /// The parsed file, kept for the rest of the process and parsed again only when the file's
  /// size or modification time changes: every world of a process (each test, each new scene's
  /// templates and models) reads a content file once. Null when the file cannot be opened.
  static std::shared_ptr<const nlohmann::json> Shared(const std::string& path);
  /// A copy of Shared(path), for readers that keep or change the tree.
  static std::optional<nlohmann::json> Read(const std::string& path);
};

}  // namespace platform
