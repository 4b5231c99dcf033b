// Template: a reusable object tree described in content (content/templates/NAME.json), built
// into the active scene by World::Instantiate.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"

namespace platform {

class Template {
 public:
  static constexpr const char* kKind = "template";

  Template(std::string name, std::string file, nlohmann::json root)
      : Template(std::move(name), std::move(file),
                 std::make_shared<const nlohmann::json>(std::move(root))) {}
  /// A template over a parsed file shared with every other reader of that file.
  Template(std::string name, std::string file, std::shared_ptr<const nlohmann::json> root)
      : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

  const std::string& name() const { return name_; }
  /// The file it came from, for error messages.
  const std::string& file() const { return file_; }
  /// The root object's description.
  const nlohmann::json& root() const { return *root_; }

  /// Loads templates from `folder`/NAME.json, and names not found there from the folder of
  /// generated templates; names with path separators are refused.
  static void UseFolder(const std::string& folder);
  /// Templates the build writes (the courses made from content/courses) live in the build
  /// folder, STUNT_GENERATED_CONTENT_DIR/templates, and every world finds them there after its
  /// own content. A driver running from elsewhere points this at its copy; "" means none.
  static void SetGeneratedFolder(std::string folder);
  static const std::string& generatedFolder();

 private:
  std::string name_;
  std::string file_;
  std::shared_ptr<const nlohmann::json> root_;
};

using TemplateRef = AssetRef<Template>;

}  // namespace platform
