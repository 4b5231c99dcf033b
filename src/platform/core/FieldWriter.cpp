// FieldWriter and FieldPath.
#include "platform/core/FieldWriter.h"

#include <charconv>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

// Turns reflected fields into ordered JSON and reaches single values in such JSON by path. The
// stack holds the containers being built, innermost on top, and Put adds a value there: appended
// to an array, where the name is ignored, or stored under its name in an object. Record and Array
// push an empty container, let the nested visits fill it, then take it off and Put it into the one
// below. FieldPath::Set builds on this: it writes the target out, swaps one value with Replace and
// has FieldReader read back the top-level member around it.
void FieldWriter::Put(std::string_view name, nlohmann::ordered_json value) {
  nlohmann::ordered_json& top = stack_.back();
  if (top.is_array()) {
    top.push_back(std::move(value));
  } else {
    top[std::string(name)] = std::move(value);
  }
}

void FieldWriter::Enum(std::string_view name, int& value, const EnumInfo& info) {
  const std::string_view* n = info.NameOf(value);
  // A value the table does not list is kept as a bare number.
  Put(name, n ? nlohmann::ordered_json(std::string(*n)) : nlohmann::ordered_json(value));
}

void FieldWriter::Record(std::string_view name, RecordField& record) {
  stack_.push_back(nlohmann::ordered_json::object());
  record.Reflect(*this);
  // Moved out before the pop destroys the top entry, and put only afterwards, when the parent is
  // on top again.
  nlohmann::ordered_json done = std::move(stack_.back());
  stack_.pop_back();
  Put(name, std::move(done));
}

void FieldWriter::Array(std::string_view name, ArrayField& array) {
  stack_.push_back(nlohmann::ordered_json::array());
  for (size_t i = 0; i < array.Size(); ++i) array.VisitElement(i, *this, "");
  nlohmann::ordered_json done = std::move(stack_.back());
  stack_.pop_back();
  Put(name, std::move(done));
}

// A component is written as the path of its game object; its type is left out because FieldReader
// searches that object by the field's type. A reference to nothing becomes JSON null, which
// FieldReader reads as a cleared reference.
void FieldWriter::Reference(std::string_view name, RefBase& ref, const ComponentType*) {
  Object* o = ref.GetObject();
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  }
  Put(name, go ? nlohmann::ordered_json(go->path()) : nlohmann::ordered_json(nullptr));
}

namespace {

/// Splits "a.b[2].c" into steps: member names and array indices.
struct Step {
  std::string member;
  // -1 marks a member step; array steps hold 0 or more.
  long index = -1;
};

// "rewards[2].name" gives the member "rewards", the index 2 and the member "name".
bool Steps(std::string_view path, std::vector<Step>& out) {
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string_view::npos) return false;
      long index;
      auto r = std::from_chars(path.data() + i + 1, path.data() + close, index);
      // The number must fill the brackets: "[]" fails in from_chars, "[2x]" stops short of the
      // bracket, and "[-1]" would be mistaken for a member step.
      if (r.ec != std::errc() || r.ptr != path.data() + close || index < 0) return false;
      out.push_back({"", index});
      i = close + 1;
      if (i < path.size() && path[i] == '.') ++i;
      continue;
    }
    size_t end = path.find_first_of(".[", i);
    if (end == std::string_view::npos) end = path.size();
    // An empty name, as in "a..b", makes the path invalid.
    if (end == i) return false;
    out.push_back({std::string(path.substr(i, end - i)), -1});
    i = end;
    if (i < path.size() && path[i] == '.') ++i;
  }
  // The first step must be a member, because Replace returns its name as the top-level member
  // changed.
  return !out.empty() && out.front().index < 0;
}

}  // namespace

nlohmann::ordered_json FieldPath::ParseValue(std::string_view value) {
  // With exceptions off, text that is not JSON yields a discarded value: 12 becomes a number, gold
  // the text "gold".
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(value, nullptr, false);
  if (parsed.is_discarded()) parsed = std::string(value);
  return parsed;
}

nlohmann::ordered_json FieldPath::Find(const nlohmann::ordered_json& root, std::string_view path) {
  std::vector<Step> steps;
  // Discarded is distinct from JSON null, which is a real value here.
  const nlohmann::ordered_json discarded(nlohmann::ordered_json::value_t::discarded);
  if (!Steps(path, steps)) return discarded;
  const nlohmann::ordered_json* at = &root;
  for (const Step& s : steps) {
    if (s.index >= 0) {
      if (!at->is_array() || static_cast<size_t>(s.index) >= at->size()) return discarded;
      at = &(*at)[static_cast<size_t>(s.index)];
    } else {
      if (!at->is_object() || !at->contains(s.member)) return discarded;
      at = &(*at)[s.member];
    }
  }
  return *at;
}

std::string FieldPath::Replace(nlohmann::ordered_json& root, std::string_view path,
                               const nlohmann::ordered_json& value, std::string& error) {
  std::vector<Step> steps;
  if (!Steps(path, steps)) {
    error = "bad field path '" + std::string(path) + "'";
    return "";
  }
  nlohmann::ordered_json* at = &root;
  for (const Step& s : steps) {
    if (s.index >= 0) {
      if (!at->is_array() || static_cast<size_t>(s.index) >= at->size()) {
        error = "no element [" + std::to_string(s.index) + "] in '" + std::string(path) + "'";
        return "";
      }
      at = &(*at)[static_cast<size_t>(s.index)];
    } else {
      // Tested before the lookup, since operator[] on a mutable object would add the missing
      // member.
      if (!at->is_object() || !at->contains(s.member)) {
        error = "no field '" + s.member + "' in '" + std::string(path) + "'";
        return "";
      }
      at = &(*at)[s.member];
    }
  }
  *at = value;
  // For "reward.amount" this is "reward", the one member that Set reads back.
  return steps.front().member;
}

}  // namespace platform
