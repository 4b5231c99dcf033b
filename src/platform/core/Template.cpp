// Template loading from the content folder.
#include "platform/core/Template.h"

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Turns a template name into a parsed JSON document held by a Template, looking first in the
// content folder and then in the generated one. UseFolder installs the loader, which reads the
// generated folder at each load, so a later SetGeneratedFolder applies without reinstalling it.
std::string& GeneratedFolder() {
#ifdef STUNT_GENERATED_CONTENT_DIR
  static std::string folder = STUNT_GENERATED_CONTENT_DIR "/templates";
#else
  static std::string folder;
#endif
  return folder;
}

}  // namespace

void Template::SetGeneratedFolder(std::string folder) {
  GeneratedFolder() = std::move(folder);
  // A name may now resolve to another file, so templates loaded under the old folder are dropped.
  Assets<Template>::Clear();
}

const std::string& Template::generatedFolder() {
  return GeneratedFolder();
}

void Template::UseFolder(const std::string& folder) {
  Assets<Template>::SetLoader([folder](std::string_view name) -> std::unique_ptr<Template> {
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos) {
      Log::Error("Template name refused: ", name);
      return nullptr;
    }
    std::string file = folder + "/" + std::string(name) + ".json";
    std::shared_ptr<const nlohmann::json> doc = JsonFile::Shared(file);
    // Only a null document falls through to here; a malformed file in the content folder is an
    // error below.
    if (!doc && !GeneratedFolder().empty()) {
      file = GeneratedFolder() + "/" + std::string(name) + ".json";
      doc = JsonFile::Shared(file);
    }
    if (!doc) return nullptr;
    if (doc->is_discarded() || !doc->is_object()) {
      Log::Error("Template ", file, " is not a JSON object");
      return nullptr;
    }
    return std::make_unique<Template>(std::string(name), file, std::move(doc));
  });
}

}  // namespace platform
