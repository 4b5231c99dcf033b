// BuildTable: the scenes of the build in order (content/build.json) and the opening scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BuildTable {
 public:
  /// Reads `file`: {"opening": "NAME", "scenes": ["NAME", ...]}. Problems are logged; the
  /// table is then empty.
  bool Load(const std::string& file);

  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::string& opening() const { return opening_; }
  /// Build index of a scene, or -1.
  int IndexOf(std::string_view name) const;
  /// Name at a build index, or empty.
  std::string NameAt(int index) const;

 private:
  std::vector<std::string> scenes_;
  std::string opening_;
};

}  // namespace platform
