// Model: reading a mesh document from the content folder.
#include "platform/render/Model.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ContentAssets.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

bool ReadVectors(const nlohmann::json& doc, const char* key, std::vector<Vector3>& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() % 3 != 0) return false;
  out.clear();
  out.reserve(it->size() / 3);
  for (size_t i = 0; i < it->size(); i += 3) {
    const nlohmann::json& x = (*it)[i];
    const nlohmann::json& y = (*it)[i + 1];
    const nlohmann::json& z = (*it)[i + 2];
    if (!x.is_number() || !y.is_number() || !z.is_number()) return false;
    out.emplace_back(x.get<float>(), y.get<float>(), z.get<float>());
  }
  return true;
}

}  // namespace

bool Model::Read(const nlohmann::json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!ReadVectors(doc, "positions", positions_) || positions_.empty()) {
    error = "'positions' must be a list of x, y, z numbers";
    return false;
  }
  if (!ReadVectors(doc, "normals", normals_) || normals_.size() != positions_.size()) {
    error = "'normals' must give one x, y, z normal per position";
    return false;
  }
  const auto tris = doc.find("triangles");
  if (tris == doc.end() || !tris->is_array() || tris->empty() || tris->size() % 3 != 0) {
    error = "'triangles' must be a list of three indices per triangle";
    return false;
  }
  triangles_.clear();
  triangles_.reserve(tris->size());
  for (const nlohmann::json& i : *tris) {
    if (!i.is_number_unsigned() || i.get<size_t>() >= positions_.size()) {
      error = "triangle index out of range";
      return false;
    }
    triangles_.push_back(i.get<uint32_t>());
  }
  Vector3 lo = positions_.front(), hi = positions_.front();
  for (const Vector3& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  center_ = (lo + hi) * 0.5f;
  radius_ = glm::length(hi - lo) * 0.5f;
  return true;
}

void Model::UseFolder(const std::string& folder) {
  Assets<Model>::SetLoader([folder](std::string_view name) -> std::unique_ptr<Model> {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
      Log::Error("Model name refused: ", name);
      return nullptr;
    }
    const std::string file = folder + "/" + std::string(name) + ".json";
    std::optional<nlohmann::json> read = JsonFile::Read(file);
    if (!read) return nullptr;
    auto m = std::make_unique<Model>(std::string(name));
    std::string error;
    if (read->is_discarded() || !m->Read(*read, error)) {
      Log::Error("Content error in ", file, ": ", read->is_discarded() ? "not JSON" : error);
      return nullptr;
    }
    return m;
  });
}

[[maybe_unused]] static const bool kModelsUseContent = ContentAssets::Register(
    [](const std::string& contentDir) { Model::UseFolder(contentDir + "/models"); });

}  // namespace platform
