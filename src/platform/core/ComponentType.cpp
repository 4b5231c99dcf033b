// Component type registry, method look-up and call-argument conversion.
#include "platform/core/ComponentType.h"

#include <atomic>
#include <charconv>
#include <map>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Holds the table of component types and converts the arguments of calls by name. Register enters
// a type in an ordered map and in a hashed index whose keys view the map's strings; Find reads the
// index, while All walks the map and so lists types in name order. Both tables are function-local
// statics, because types register from static initialisers in other source files and the tables
// must exist by then.
std::map<std::string, ComponentType::Registered, std::less<>>& Registry() {
  static std::map<std::string, ComponentType::Registered, std::less<>> registry;
  return registry;
}

/// The registered types by name, hashed: the scene loader finds one per component it builds.
/// The names are the registry's keys, which never move.
std::unordered_map<std::string_view, const ComponentType*>& TypesByName() {
  static std::unordered_map<std::string_view, const ComponentType*> types;
  return types;
}

/// The type's own search bit: a hash of its name (FNV-1a, folded), one of 64.
uint64_t NameBit(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // The modulo keeps only the low six bits, which without folding would depend only on the low six
  // bits of each character: '0' (48) and 'p' (112) would count as equal.
  h ^= h >> 32;
  h ^= h >> 16;
  return uint64_t{1} << (h % 64);
}

bool ParseBool(std::string_view s, bool& out) {
  if (s == "true" || s == "True" || s == "1") return out = true, true;
  if (s == "false" || s == "False" || s == "0") return out = false, true;
  return false;
}

}  // namespace

ComponentType::ComponentType(std::string name, const ComponentType* base, Factory factory,
                             uint32_t callbacks)
    : name_(std::move(name)), base_(base), factory_(factory), callbacks_(callbacks) {
  static std::atomic<uint32_t> made{0};
  index_ = made++;
  typeBits_ = NameBit(name_);
  if (base_) {
    // The base must be complete here, as its chain is copied. A root has depth 0, its child {root}
    // and depth 1, a grandchild {root, child} and depth 2, so IsA(child) checks entry 1.
    ancestors_ = base_->ancestors_;
    ancestors_.push_back(base_);
    typeBits_ |= base_->typeBits_;
  }
  depth_ = ancestors_.size();
}

const Method* ComponentType::FindMethod(std::string_view name) const {
  // The walk starts at the type itself, so a derived method hides a base's of the same name.
  for (const ComponentType* t = this; t; t = t->base_) {
    for (const Method& m : t->methods_) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}

std::unique_ptr<Component> ComponentType::Create() const {
  // Make leaves the factory null for abstract classes and those without a default constructor.
  if (!factory_) return nullptr;
  std::unique_ptr<Component> c = factory_();
  return c;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto& types = TypesByName();
  const auto it = types.find(name);
  return it == types.end() ? nullptr : it->second;
}

bool ComponentType::Register(const ComponentType& type, std::string_view sourceFile) {
  // On a duplicate name emplace keeps the first entry; registering the same type again returns
  // false without a log line.
  auto [it, inserted] = Registry().emplace(std::string(type.name()), Registered{&type, sourceFile});
  if (inserted) TypesByName().emplace(it->first, &type);
  if (!inserted && it->second.type != &type) {
    Log::Error("Component type registered twice: ", type.name());
  }
  return inserted;
}

std::vector<ComponentType::Registered> ComponentType::All() {
  std::vector<Registered> all;
  for (const auto& [name, entry] : Registry()) all.push_back(entry);
  return all;
}

bool ConvertArg(const MethodArg& in, ArgKind kind, MethodArg& out) {
  // Text is parsed only for a parameter that is not text itself; on failure `out` stays untouched.
  if (const auto* text = std::get_if<std::string>(&in); text && kind != ArgKind::Text) {
    const char* b = text->data();
    const char* e = b + text->size();
    switch (kind) {
      case ArgKind::Bool: {
        bool v;
        if (!ParseBool(*text, v)) return false;
        out = v;
        return true;
      }
      case ArgKind::Int: {
        int v;
        auto r = std::from_chars(b, e, v);
        // The whole text must be used up: "12x" stops at the x and fails, as do empty text and a
        // number out of range.
        if (r.ec != std::errc() || r.ptr != e) return false;
        out = v;
        return true;
      }
      case ArgKind::Float: {
        float v;
        auto r = std::from_chars(b, e, v);
        if (r.ec != std::errc() || r.ptr != e) return false;
        out = v;
        return true;
      }
      default:
        return false;
    }
  }
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;
    case ArgKind::Bool:
      if (auto* v = std::get_if<bool>(&in)) return out = *v, true;
      return false;
    case ArgKind::Int:
      if (auto* v = std::get_if<int>(&in)) return out = *v, true;
      return false;
    case ArgKind::Float:
      if (auto* v = std::get_if<float>(&in)) return out = *v, true;
      // An int widens to float, 3 to 3.0f, but a float is never narrowed to an int.
      if (auto* v = std::get_if<int>(&in)) return out = static_cast<float>(*v), true;
      return false;
    case ArgKind::Text:
      if (auto* v = std::get_if<std::string>(&in)) return out = *v, true;
      return false;
  }
  return false;
}

}  // namespace platform
