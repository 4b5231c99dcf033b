// Material: keywords and loading from the content folder.
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/ContentAssets.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace platform {

// Holds a material's keywords with a cached emission flag, and installs the loader that turns a
// name into a material read from a JSON file. Whatever changes the keywords must call
// UpdateEmissive afterwards, or the flag goes stale.
void Material::Reflect(FieldVisitor& v) {
  v("color", color);
  v("texture", texture);
  v("emission", emission);
  v("horizon", horizon);
  v("shader", shader);
  v("keywords", keywords_);
  UpdateEmissive();
}

void Material::UpdateEmissive() {
  emissive_ = IsKeywordEnabled("_EMISSION");
}

void Material::EnableKeyword(std::string_view keyword) {
  // Adding only when absent keeps a keyword from being listed twice.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
  UpdateEmissive();
}

void Material::DisableKeyword(std::string_view keyword) {
  // Removes every copy, since a list filled through Reflect may hold duplicates.
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
  UpdateEmissive();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::UseFolder(const std::string& folder) {
  // The folder is captured by value because the loader runs after this call has returned.
  Assets<Material>::SetLoader([folder](std::string_view name) -> std::unique_ptr<Material> {
    // The name becomes part of a path, so it is checked before the file is touched.
    if (!ContentAssets::SafeName(name)) {
      Log::Error("Material name refused: ", name);
      return nullptr;
    }
    const std::string file = folder + "/" + std::string(name) + ".json";
    // The shared parse, not a copy: the reader only reads it.
    const std::shared_ptr<const nlohmann::json> read = JsonFile::Shared(file);
    if (!read) return nullptr;
    const nlohmann::json& doc = *read;
    auto m = std::make_unique<Material>(std::string(name));
    FieldReader reader(nullptr);
    // The discarded test comes first, so the reader never sees a failed parse; on either failure
    // the partly filled material is dropped.
    if (doc.is_discarded() || !reader.Read(*m, doc)) {
      Log::Error("Content error in ", file, ": ",
                 doc.is_discarded() ? std::string("not JSON") : reader.error());
      return nullptr;
    }
    return m;
  });
}

// Initialising this constant is what registers the callback; its value is not used.
[[maybe_unused]] static const bool kMaterialsUseContent = ContentAssets::Register(
    [](const std::string& contentDir) { Material::UseFolder(contentDir + "/materials"); });

}  // namespace platform
