// FieldReader: sets reflected fields from a JSON object. Members that are absent keep their
// values; unknown members, values of the wrong JSON type and, in content, run-time state are
// errors.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"

namespace platform {

class GameObject;

class FieldReader final : public FieldVisitor {
 public:
  /// Finds the object a reference names ("/Root/Child" or an id); null when there is none.
  using Resolver = std::function<GameObject*(const nlohmann::json& value)>;

  /// Content may set only authored fields; a test or scenario writing state may set any.
  enum class Fields { Authored, All };

  explicit FieldReader(Resolver resolver, Fields fields = Fields::Authored)
      : resolver_(std::move(resolver)), fields_(fields) {}

  /// Reads `fields` into `target` (anything with Reflect). False on the first error.
  template <class T>
  bool Read(T& target, const nlohmann::json& fields) {
    if (!fields.is_object()) return Fail("", "expected an object of fields");
    PushObject(fields, {});
    target.Reflect(*this);
    CheckUnknown();
    PopFrame();
    return error_.empty();
  }

  /// "field 'a.b[2]': problem" of the first error, empty when none.
  const std::string& error() const { return error_; }

  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, int32_t& v) override;
  void Field(std::string_view name, int64_t& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vector2& v) override;
  void Field(std::string_view name, Vector3& v) override;
  void Field(std::string_view name, Vector4& v) override;
  void Field(std::string_view name, Quaternion& v) override;
  void Field(std::string_view name, Color& v) override;
  void Enum(std::string_view name, int& value, const EnumInfo& info) override;
  void Record(std::string_view name, RecordField& record) override;
  void Array(std::string_view name, ArrayField& array) override;
  void Reference(std::string_view name, RefBase& ref, const ComponentType* type) override;
  void Asset(std::string_view name, AssetRefBase& asset) override;

 private:
  /// One object or array element being read. Its path ("a.b[2]") is put together only for an
  /// error message, from the names and indices of the frames up to it.
  struct Frame {
    const nlohmann::json* node;
    bool isElement;  // the node is itself the value (an array element)
    size_t first;    // an object's members: members_[first, first + count)
    size_t count;
    std::string_view name;  // the record's or the array's field name in the frame before
    size_t index;           // the element's index in its array
  };
  /// One member of an open object, in the object's (sorted) order, and whether a field of the
  /// target has read it. Listed once per object: the fields look names up in the list rather
  /// than walking the object's tree for each.
  struct Member {
    std::string_view key;
    const nlohmann::json* value;
    bool read;
  };
  void PushObject(const nlohmann::json& object, std::string_view name);
  void PopFrame();
  const nlohmann::json* Lookup(std::string_view name);
  /// The path of frame `k`, and of the member `name` of frame `k`.
  std::string PathAt(size_t k) const;
  std::string MemberPath(size_t k, std::string_view name) const;
  std::string PathOf(std::string_view name) const;
  bool Fail(std::string_view name, const std::string& problem);
  void CheckUnknown();
  template <size_t N>
  bool ReadFloats(std::string_view name, const nlohmann::json& n, float (&out)[N], size_t min);

  Resolver resolver_;
  Fields fields_;
  std::vector<Frame> frames_;
  std::vector<Member> members_;  // of the open objects, in frame order
  std::string error_;
};

}  // namespace platform
