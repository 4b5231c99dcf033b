// FieldWriter: the reflected fields of a record or component as JSON, in declaration order —
// the same form FieldReader reads. References are written as object paths, assets by name.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"

namespace platform {

class FieldWriter final : public FieldVisitor {
 public:
  template <class T>
  static nlohmann::ordered_json Write(T& target) {
    FieldWriter w;
    target.Reflect(w);
    return std::move(w.stack_.front());
  }

  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, int32_t& v) override { Put(name, v); }
  void Field(std::string_view name, int64_t& v) override { Put(name, v); }
  void Field(std::string_view name, float& v) override { Put(name, v); }
  void Field(std::string_view name, double& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Field(std::string_view name, Vector2& v) override { Put(name, {v.x, v.y}); }
  void Field(std::string_view name, Vector3& v) override { Put(name, {v.x, v.y, v.z}); }
  void Field(std::string_view name, Vector4& v) override { Put(name, {v.x, v.y, v.z, v.w}); }
  void Field(std::string_view name, Quaternion& v) override { Put(name, {v.x, v.y, v.z, v.w}); }
  void Field(std::string_view name, Color& v) override { Put(name, {v.r, v.g, v.b, v.a}); }
  void Enum(std::string_view name, int& value, const EnumInfo& info) override;
  void Record(std::string_view name, RecordField& record) override;
  void Array(std::string_view name, ArrayField& array) override;
  void Reference(std::string_view name, RefBase& ref, const ComponentType* type) override;
  void Asset(std::string_view name, AssetRefBase& asset) override { Put(name, asset.name()); }

 private:
  FieldWriter() : stack_(1, nlohmann::ordered_json::object()) {}
  void Put(std::string_view name, nlohmann::ordered_json value);

  std::vector<nlohmann::ordered_json> stack_;
};

/// Reads and writes one reflected field by a path such as "reward.amount" or "rewards[2].name".
class FieldPath {
 public:
  /// The value at `path`, or a discarded value when there is no such field.
  template <class T>
  static nlohmann::ordered_json Get(T& target, std::string_view path) {
    return Find(FieldWriter::Write(target), path);
  }
  /// Sets the value at `path` (JSON text, or a bare word taken as a text). False, with the
  /// reason in `error`, when the path or the value does not fit the field.
  template <class T>
  static bool Set(T& target, std::string_view path, std::string_view value, std::string& error);

  static nlohmann::ordered_json Find(const nlohmann::ordered_json& root, std::string_view path);
  /// Replaces the value at `path` inside `root`; returns the top-level member changed, or ""
  /// with the reason in `error`.
  static std::string Replace(nlohmann::ordered_json& root, std::string_view path,
                             const nlohmann::ordered_json& value, std::string& error);
  /// `value` as JSON text, or as a text when it is not JSON (a bare word).
  static nlohmann::ordered_json ParseValue(std::string_view value);
};

}  // namespace platform

#include "platform/core/FieldReader.h"

namespace platform {

template <class T>
bool FieldPath::Set(T& target, std::string_view path, std::string_view value, std::string& error) {
  nlohmann::ordered_json parsed = ParseValue(value);
  nlohmann::ordered_json full = FieldWriter::Write(target);
  std::string top = Replace(full, path, parsed, error);
  if (top.empty()) return false;
  nlohmann::json only = nlohmann::json::object();
  only[top] = nlohmann::json::parse(full[top].dump());
  FieldReader reader(nullptr, FieldReader::Fields::All);
  if (!reader.Read(target, only)) {
    error = reader.error();
    return false;
  }
  return true;
}

}  // namespace platform
