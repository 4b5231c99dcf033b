// Material: how a surface looks: colour, texture name (the front end loads it), emission and
// shader keywords. Read from content/materials/NAME.json, e.g.
//   {"color": [1, 0.5, 0], "texture": "road", "emission": [1, 1, 0], "keywords": ["_EMISSION"]}
// The emission glows only while the keyword "_EMISSION" is on. A sky material's `color` is the
// sky overhead and `horizon` the sky at the horizon. A material is shared by everything that
// names it: switching a keyword shows on all of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"

namespace platform {

class Material {
 public:
  static constexpr const char* kKind = "material";

  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  void Reflect(FieldVisitor& v);

  const std::string& name() const { return name_; }
  Color color;
  std::string texture;
  Color emission{0, 0, 0, 1};
  /// Skies: the colour at the horizon (the sky fades to `color` overhead).
  Color horizon{0.8f, 0.85f, 0.9f, 1};
  /// Shader name for the front end; empty is the standard lit shader.
  std::string shader;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }
  /// The keyword "_EMISSION" is on (kept with the keywords, so drawing need not search them).
  bool emissive() const { return emissive_; }

  static void UseFolder(const std::string& folder);

 private:
  std::string name_;
  void UpdateEmissive();

  std::vector<std::string> keywords_;
  bool emissive_ = false;
};

using MaterialRef = AssetRef<Material>;

}  // namespace platform
