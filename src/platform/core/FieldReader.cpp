// FieldReader: JSON values into reflected fields, with exact error locations.
#include "platform/core/FieldReader.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

// Fills an object's fields from JSON while the object describes itself: Read opens a frame,
// Reflect calls back a method for each field, and that method finds its value through Lookup.
// Nested records and array elements stack further frames, and the members of the open objects
// share one list that grows and shrinks with them. Lookup marks what it finds as read, so
// CheckUnknown must run after Reflect and before PopFrame. The first error is kept and makes
// Lookup return null from then on; fields set before it keep their new values. Enum tables are
// scanned in order, so the first match wins.
const std::string_view* EnumInfo::NameOf(int value) const {
  for (auto& m : members) {
    if (m.second == value) return &m.first;
  }
  return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view name) const {
  for (auto& m : members) {
    if (m.first == name) return &m.second;
  }
  return nullptr;
}

// An element frame stands for the value itself, and Array visits its elements under an empty name,
// so neither adds a name here. With frames for the root, "a", element 2 of "b" and that element's
// record, the name "c" becomes "a.b[2].c".
std::string FieldReader::MemberPath(size_t k, std::string_view name) const {
  std::string path = PathAt(k);
  if (frames_[k].isElement || name.empty()) return path;
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Calls MemberPath for the frame before, which calls back here with a smaller `k`, until the root
// frame ends the recursion with an empty path.
std::string FieldReader::PathAt(size_t k) const {
  if (k == 0) return "";
  const Frame& f = frames_[k];
  std::string path = MemberPath(k - 1, f.name);
  if (f.isElement) path += "[" + std::to_string(f.index) + "]";
  return path;
}

std::string FieldReader::PathOf(std::string_view name) const {
  return MemberPath(frames_.size() - 1, name);
}

bool FieldReader::Fail(std::string_view name, const std::string& problem) {
  if (error_.empty()) {
    // Read can fail before it has pushed a frame, and PathOf needs at least one.
    std::string path = frames_.empty() ? std::string(name) : PathOf(name);
    error_ = "field '" + path + "': " + problem;
  }
  return false;
}

// `object` must be a JSON object, since get_ref throws for another type. The list holds views and
// pointers into the JSON, which must stay alive and unchanged until the frame is popped.
void FieldReader::PushObject(const nlohmann::json& object, std::string_view name) {
  // Frames keep an offset rather than a pointer, because nested objects append to the same vector
  // and may move its storage.
  const size_t first = members_.size();
  for (const auto& [key, value] : object.get_ref<const nlohmann::json::object_t&>()) {
    members_.push_back({key, &value, false});
  }
  frames_.push_back({&object, false, first, members_.size() - first, name, 0});
}

void FieldReader::PopFrame() {
  // An element frame has no members and a `first` of 0, so truncating for it would drop the
  // members of the objects still open.
  if (!frames_.back().isElement) members_.resize(frames_.back().first);
  frames_.pop_back();
}

const nlohmann::json* FieldReader::Lookup(std::string_view name) {
  if (!error_.empty()) return nullptr;
  Frame& f = frames_.back();
  // An element has no members to search: whatever name is asked for, the answer is the element's
  // own value.
  if (f.isElement) return f.node;
  // Most field objects are small: there a scan that compares lengths first beats a search.
  constexpr size_t kScanned = 16;
  Member* const begin = members_.data() + f.first;
  Member* const end = begin + f.count;
  Member* member = nullptr;
  if (f.count <= kScanned) {
    for (Member* m = begin; m != end; ++m) {
      if (m->key.size() == name.size() && m->key == name) {
        member = m;
        break;
      }
    }
  } else {
    // The search relies on the members being sorted by key, which holds because nlohmann::json
    // keeps its objects in a std::map.
    Member* m = std::lower_bound(begin, end, name,
                                 [](const Member& a, std::string_view b) { return a.key < b; });
    if (m != end && m->key == name) member = m;
  }
  if (!member) return nullptr;
  member->read = true;
  // Tested only once the member is found, so content that leaves a run-time field out passes.
  if (fields_ == Fields::Authored && visitingRuntime()) {
    Fail(name, "is run-time state, which content cannot set");
    return nullptr;
  }
  return member->value;
}

void FieldReader::CheckUnknown() {
  if (!error_.empty()) return;
  const Frame& f = frames_.back();
  if (f.isElement) return;
  // Covers this frame's own members; those of nested objects were checked and removed by their own
  // Record call.
  for (size_t i = f.first; i < f.first + f.count; ++i) {
    if (!members_[i].read) {
      Fail(members_[i].key, "unknown field");
      return;
    }
  }
}

void FieldReader::Field(std::string_view name, bool& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_boolean()) return void(Fail(name, "expected true or false"));
  v = n->get<bool>();
}

void FieldReader::Field(std::string_view name, int32_t& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  // 3.0 is stored as floating point and so is refused here, while 3 passes.
  if (!n->is_number_integer()) return void(Fail(name, "expected a whole number"));
  int64_t x = n->get<int64_t>();
  // Compared at 64 bits before narrowing: 2147483648 is refused instead of turning negative.
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
    return void(Fail(name, "number out of range"));
  }
  v = static_cast<int32_t>(x);
}

void FieldReader::Field(std::string_view name, int64_t& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_number_integer()) return void(Fail(name, "expected a whole number"));
  v = n->get<int64_t>();
}

void FieldReader::Field(std::string_view name, float& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_number()) return void(Fail(name, "expected a number"));
  v = n->get<float>();
}

void FieldReader::Field(std::string_view name, double& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_number()) return void(Fail(name, "expected a number"));
  v = n->get<double>();
}

void FieldReader::Field(std::string_view name, std::string& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_string()) return void(Fail(name, "expected a text"));
  v = n->get<std::string>();
}

// Accepts `min` to N numbers and leaves the rest of `out` as the caller set it. A failure may
// leave `out` partly overwritten, so callers pass a local array and copy it to the field only on
// success.
template <size_t N>
bool FieldReader::ReadFloats(std::string_view name, const nlohmann::json& n, float (&out)[N],
                             size_t min) {
  if (!n.is_array() || n.size() < min || n.size() > N) {
    return Fail(name, "expected an array of " + std::to_string(min) +
                          (min == N ? "" : " to " + std::to_string(N)) + " numbers");
  }
  for (size_t i = 0; i < n.size(); ++i) {
    if (!n[i].is_number()) return Fail(name, "expected numbers in the array");
    out[i] = n[i].get<float>();
  }
  return true;
}

void FieldReader::Field(std::string_view name, Vector2& v) {
  const nlohmann::json* n = Lookup(name);
  float f[2];
  if (n && ReadFloats(name, *n, f, 2)) v = {f[0], f[1]};
}

void FieldReader::Field(std::string_view name, Vector3& v) {
  const nlohmann::json* n = Lookup(name);
  float f[3];
  if (n && ReadFloats(name, *n, f, 3)) v = {f[0], f[1], f[2]};
}

void FieldReader::Field(std::string_view name, Vector4& v) {
  const nlohmann::json* n = Lookup(name);
  float f[4];
  if (n && ReadFloats(name, *n, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void FieldReader::Field(std::string_view name, Quaternion& v) {
  const nlohmann::json* n = Lookup(name);
  float f[4];
  // The Quaternion constructor takes w first, hence f[3] in front below; normalizing brings
  // rounded input back to unit length.
  if (!n || !ReadFloats(name, *n, f, 3)) return;
  // Three numbers are Euler angles in degrees, four a quaternion (x, y, z, w).
  v = n->size() == 3 ? math::FromEuler({f[0], f[1], f[2]})
                     : glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
}

void FieldReader::Field(std::string_view name, Color& v) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (n->is_string()) {
    const std::string s = n->get<std::string>();
    unsigned r, g, b, a = 255;
    // The length is tested too, because sscanf stops once its format is satisfied and would ignore
    // trailing text. "#FF8000" gives 255, 128 and 0 with alpha left at 255, so about (1, 0.5, 0,
    // 1).
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) return void(Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""));
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  // Preset to 1 so that an array of three numbers yields an opaque colour.
  float f[4] = {1, 1, 1, 1};
  if (ReadFloats(name, *n, f, 3)) v = {f[0], f[1], f[2], f[3]};
}

void FieldReader::Enum(std::string_view name, int& value, const EnumInfo& info) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (n->is_string()) {
    const int* v = info.ValueOf(n->get<std::string>());
    if (!v) {
      return void(Fail(
          name, "'" + n->get<std::string>() + "' is not a value of " + std::string(info.typeName)));
    }
    value = *v;
  } else if (n->is_number_integer()) {
    // A number must still be one of the values: content is refused, never read as garbage.
    const int64_t number = n->get<int64_t>();
    // The range is tested before the cast: 4294967297 would narrow to 1 and could pass for a
    // listed value.
    const bool fits =
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    if (!fits || !info.NameOf(static_cast<int>(number))) {
      return void(
          Fail(name, std::to_string(number) + " is not a value of " + std::string(info.typeName)));
    }
    value = static_cast<int>(number);
  } else {
    Fail(name, "expected the name of a value of " + std::string(info.typeName));
  }
}

void FieldReader::Record(std::string_view name, RecordField& record) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_object()) return void(Fail(name, "expected an object"));
  // From here to PopFrame, names are looked up in this object. Unknown members are reported while
  // the frame is still there to give their path.
  PushObject(*n, name);
  record.Reflect(*this);
  CheckUnknown();
  PopFrame();
}

void FieldReader::Array(std::string_view name, ArrayField& array) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (!n->is_array()) return void(Fail(name, "expected an array"));
  // Sized first so that there is an element for each index visited below.
  array.Resize(n->size());
  for (size_t i = 0; i < n->size() && error_.empty(); ++i) {
    frames_.push_back({&(*n)[i], true, 0, 0, name, i});
    array.VisitElement(i, *this, "");
    PopFrame();
  }
}

void FieldReader::Reference(std::string_view name, RefBase& ref, const ComponentType* type) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  // Null and an empty text both mean no target, and clear the reference rather than fail.
  if (n->is_null() || (n->is_string() && n->get<std::string>().empty())) {
    ref.Reset();
    return;
  }
  if (!n->is_string() && !n->is_number_integer()) {
    return void(Fail(name, "expected an object path \"/Root/Child\" or an id"));
  }
  GameObject* target = resolver_ ? resolver_(*n) : nullptr;
  if (!target) return void(Fail(name, "no object at " + n->dump()));
  // Without a component type the reference is to the game object itself.
  if (!type) {
    RefAccess::Set(ref, target->handle());
    return;
  }
  // The JSON names just the object; the component is the first one on it that matches the field's
  // type.
  Component* c = target->GetComponent(*type);
  if (!c) {
    return void(Fail(name, "object " + n->dump() + " has no " + std::string(type->name())));
  }
  RefAccess::Set(ref, c->handle());
}

void FieldReader::Asset(std::string_view name, AssetRefBase& asset) {
  const nlohmann::json* n = Lookup(name);
  if (!n) return;
  if (n->is_null()) return void(asset.Assign(""));
  if (!n->is_string()) return void(Fail(name, "expected an asset name"));
  if (!asset.Assign(n->get<std::string>())) {
    Fail(name, "no " + std::string(asset.Kind()) + " named '" + n->get<std::string>() + "'");
  }
}

}  // namespace platform
