// Model: reading a mesh document from the content folder, and the process's kept models.
#include "platform/render/Model.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ContentAssets.h"
#include "platform/core/FileBytes.h"
#include "platform/core/JsonCursor.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessAssets.h"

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

/// A cursor over model text in the plain form: an object whose members are lists of numbers.
class PlainText : public JsonCursor {
 public:
  using JsonCursor::JsonCursor;

  /// A member name without escapes.
  bool Key(std::string_view& key) {
    if (!Eat('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"' && *p_ != '\\') ++p_;
    if (p_ == end_ || *p_ != '"') return false;
    key = std::string_view(start, size_t(p_ - start));
    ++p_;
    return true;
  }
  /// A list of JSON numbers read as a double each (as the document reader does) and handed to
  /// `add`; `whole` takes only unsigned integers.
  template <class Add>
  bool List(bool whole, Add add) {
    if (!Eat('[')) return false;
    if (Eat(']')) return true;
    do {
      Skip();
      double value = 0;
      if (!ShortNumber(whole, value)) {
        Number n;
        if (!ScanNumber(n) || (whole && (n.negative || !n.whole))) return false;
        if (!DoubleOf(n, value)) return false;
      }
      add(value);
    } while (NextInList());
    return Eat(']');
  }

 private:
  /// Steps over the comma after an item: at once when it follows the item, as the tools
  /// write it.
  bool NextInList() {
    if (p_ != end_ && *p_ == ',') {
      ++p_;
      return true;
    }
    return Eat(',');
  }
  /// The numbers models are made of ("-0.594", "17"): at most 15 digits, no exponent, read in
  /// one pass into the very double DoubleOf gives (the digits over an exact power of ten).
  /// False, with nothing read, for anything else, which the full scan then takes.
  bool ShortNumber(bool whole, double& value) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = p_;
    const char* const end = end_;
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    uint64_t digits = 0;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10)
      digits = digits * 10 + (*p++ - '0');
    const ptrdiff_t integer = p - first;
    // "0" alone may begin a number; "007" is not JSON, and the full scan says so.
    if (integer == 0 || (integer > 1 && *first == '0')) return false;
    ptrdiff_t fraction = 0;
    if (p != end && *p == '.') {
      const char* const point = ++p;
      while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
        digits = digits * 10 + (*p++ - '0');
      }
      fraction = p - point;
      if (fraction == 0) return false;
    }
    if (integer + fraction > 15 || (p != end && (*p == 'e' || *p == 'E'))) return false;
    if (whole && (negative || fraction > 0)) return false;
    const double m = double(digits);
    const double v = fraction > 0 ? m / kTens[fraction] : m;
    value = negative ? -v : v;
    p_ = p;
    return true;
  }
};

}  // namespace

bool Model::Read(const nlohmann::json& doc, std::string& error) {
  return mesh_.Read(doc, error);
}

bool Model::Parse(std::string_view text, std::string& error) {
  return mesh_.Parse(text, error);
}

const Model::MeshData& Model::Mesh() const {
  decode_.Ensure([this] {
    std::string text;
    std::string error = "could not be read";
    if (!ReadFileBytes(file_, text) || !mesh_.Parse(text, error)) {
      Log::Error("Content error in ", file_, ": ", error);
      mesh_ = MeshData{};  // nothing half read is drawn
    }
    return mesh_.Bytes();
  });
  return mesh_;
}

bool Model::MeshData::Read(const nlohmann::json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!ReadVectors(doc, "positions", positions) || positions.empty()) {
    error = "'positions' must be a list of x, y, z numbers";
    return false;
  }
  if (!ReadVectors(doc, "normals", normals) || normals.size() != positions.size()) {
    error = "'normals' must give one x, y, z normal per position";
    return false;
  }
  const auto tris = doc.find("triangles");
  if (tris == doc.end() || !tris->is_array() || tris->empty() || tris->size() % 3 != 0) {
    error = "'triangles' must be a list of three indices per triangle";
    return false;
  }
  triangles.clear();
  triangles.reserve(tris->size());
  for (const nlohmann::json& i : *tris) {
    if (!i.is_number_unsigned() || i.get<size_t>() >= positions.size()) {
      error = "triangle index out of range";
      return false;
    }
    triangles.push_back(i.get<uint32_t>());
  }
  Measure();
  return true;
}

bool Model::MeshData::ReadPlain(std::string_view text) {
  PlainText in(text);
  std::vector<float> flatPositions, flatNormals;
  std::vector<uint32_t> indices;
  bool seen[3] = {false, false, false};
  if (!in.Eat('{')) return false;
  do {
    std::string_view key;
    if (!in.Key(key) || !in.Eat(':')) return false;
    const int which = key == "positions" ? 0 : key == "normals" ? 1 : key == "triangles" ? 2 : -1;
    if (which < 0 || seen[which]) return false;
    seen[which] = true;
    const bool ok =
        which == 2
            ? in.List(true,
                      [&](double v) { indices.push_back(v < 4e9 ? uint32_t(v) : UINT32_MAX); })
            : in.List(false, [&, which](double v) {
                (which == 0 ? flatPositions : flatNormals).push_back(float(v));
              });
    if (!ok) return false;
  } while (in.Eat(','));
  if (!in.Eat('}') || !in.AtEnd() || !seen[0] || !seen[1] || !seen[2]) return false;
  // The shapes Read refuses go to it for the reason.
  if (flatPositions.empty() || flatPositions.size() % 3 != 0 ||
      flatNormals.size() != flatPositions.size() || indices.empty() || indices.size() % 3 != 0 ||
      *std::max_element(indices.begin(), indices.end()) >= flatPositions.size() / 3) {
    return false;
  }
  auto vectors = [](const std::vector<float>& f, std::vector<Vector3>& out) {
    out.clear();
    out.reserve(f.size() / 3);
    for (size_t i = 0; i < f.size(); i += 3) out.emplace_back(f[i], f[i + 1], f[i + 2]);
  };
  vectors(flatPositions, positions);
  vectors(flatNormals, normals);
  triangles = std::move(indices);
  return true;
}

bool Model::MeshData::Parse(std::string_view text, std::string& error) {
  if (ReadPlain(text)) {
    Measure();
    return true;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not JSON";
    return false;
  }
  return Read(doc, error);
}

void Model::MeshData::Measure() {
  Vector3 lo = positions.front(), hi = positions.front();
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  center = (lo + hi) * 0.5f;
  radius = glm::length(hi - lo) * 0.5f;
}

void Model::UseFolder(const std::string& folder) {
  Assets<Model>::SetLoader([folder](std::string_view name) -> std::shared_ptr<Model> {
    if (!ContentAssets::SafeName(name)) {
      Log::Error("Model name refused: ", name);
      return nullptr;
    }
    // Only the file's presence now (the kept models are stamped with it); the mesh is read on
    // first use, and a bad one is logged then.
    return ProcessAssets<Model>::Get(folder + "/" + std::string(name) + ".json",
                                     [&name](const std::string& file) {
                                       return std::make_shared<Model>(std::string(name), file);
                                     });
  });
}

[[maybe_unused]] static const bool kModelsUseContent = ContentAssets::Register(
    [](const std::string& contentDir) { Model::UseFolder(contentDir + "/models"); });

}  // namespace platform
