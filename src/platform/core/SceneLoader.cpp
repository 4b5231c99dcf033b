// SceneLoader: object descriptions into detached object trees, in two passes (objects and
// components, then fields and references).
#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace platform {
namespace {

constexpr int kMaxDepth = 64;  // also stops a template that contains itself

/// The members an object description may have, in the order of `kObjectMembers`.
enum ObjectMember {
  kName,
  kId,
  kTag,
  kLayer,
  kActive,
  kPosition,
  kRotation,
  kScale,
  kComponents,
  kChildren,
  kTemplate,
  kObjectMemberCount
};
constexpr std::string_view kObjectMembers[kObjectMemberCount] = {
    "name",     "id",    "tag",        "layer",    "active",  "position",
    "rotation", "scale", "components", "children", "template"};

/// The members of `desc` by kind, found in one pass over it (rather than one search each).
/// Returns the first member that is none of them, or null.
const std::string* SortObjectMembers(const nlohmann::json& desc,
                                     const nlohmann::json* (&members)[kObjectMemberCount]) {
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const std::string& key = it.key();
    int kind = 0;
    while (kind < kObjectMemberCount && key != kObjectMembers[kind]) ++kind;
    if (kind == kObjectMemberCount) return &key;
    members[kind] = &*it;
  }
  return nullptr;
}

/// The member `key` of the object `object`, or null: one search where `contains` and `[]`
/// would make two.
const nlohmann::json* MemberOf(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

/// The member `key` when it is a text, else `fallback`: a member of the wrong type is reported
/// by the object builder, never thrown here.
std::string_view TextMember(const nlohmann::json& object, const char* key,
                            std::string_view fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(key);
  return found != object.end() && found->is_string()
             ? std::string_view(found->get_ref<const std::string&>())
             : fallback;
}

bool HasArray(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array();
}

/// The template's description with the instance's members laid over it. Members of the wrong
/// type are copied as they are, for the object builder to refuse with a content error.
/// `"overrides": {"Child/Grandchild": {...}}` lays members over the template's own descendants
/// the same way (a repeated button that differs only in a child's text); a path that names no
/// descendant is reported in `error`. With `withoutChildren` the template's children are left
/// out of the result (the builder reads them from the template itself, before the instance's
/// own children), so an instance copies only its root's members.
/// With `overridesInPlace` the instance's overrides are left for the builder to lay over the
/// template's descendants as it builds them (see OverridesApplyInPlace).
nlohmann::json MergeInstance(const nlohmann::json& root, const nlohmann::json& instance,
                             std::string& error, bool withoutChildren = false,
                             bool overridesInPlace = false);

/// The descendant of `object` at the relative path "A/B" (by name: the first child of each
/// name), or null.
template <class Json>
Json* DescendantAt(Json& object, std::string_view path) {
  Json* at = &object;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!HasArray(*at, "children")) return nullptr;
    Json* next = nullptr;
    for (auto& child : *at->find("children")) {
      if (TextMember(child, "name", "GameObject") == part) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

/// The first component description of `type` in the array `components`, or null (also for
/// an empty type).
template <class Json>
Json* ComponentOfType(Json& components, std::string_view type) {
  if (type.empty()) return nullptr;
  for (auto& c : components) {
    if (TextMember(c, "type", "") == type) return &c;
  }
  return nullptr;
}

/// True when the overrides of an instance of `root` can be laid over its descendants while
/// they are built from the template's own tree, instead of over a whole copy of it: each
/// names a descendant of the template's own description, through no nested template
/// instance, with members that neither rename it, add children nor carry overrides of their
/// own. Anything else (errors included) takes the copy, which reports them.
bool OverridesApplyInPlace(const nlohmann::json& root, const nlohmann::json& overrides) {
  if (!overrides.is_object() || root.contains("template")) return false;
  for (auto o = overrides.begin(); o != overrides.end(); ++o) {
    const nlohmann::json& members = o.value();
    if (o.key().empty() || !members.is_object() || members.contains("name") ||
        members.contains("children") || members.contains("overrides")) {
      return false;
    }
    std::string_view path = o.key();
    const nlohmann::json* at = &root;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      at = DescendantAt(*at, path.substr(0, slash));
      if (!at || at->contains("template")) return false;
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
  }
  return true;
}

nlohmann::json MergeInstance(const nlohmann::json& root, const nlohmann::json& instance,
                             std::string& error, bool withoutChildren, bool overridesInPlace) {
  nlohmann::json merged = nlohmann::json::object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!withoutChildren || it.key() != "children") merged[it.key()] = *it;
  }
  if (withoutChildren) merged["children"] = nlohmann::json::array();
  for (auto it = instance.begin(); it != instance.end(); ++it) {
    const std::string& key = it.key();
    if (key == "template" || (key == "overrides" && overridesInPlace)) continue;
    if (key == "overrides") {
      if (!it->is_object()) {
        error = "'overrides' must map child paths to object members";
        return merged;
      }
      for (auto o = it->begin(); o != it->end(); ++o) {
        nlohmann::json* target = DescendantAt(merged, o.key());
        if (!target || o.key().empty() || !o->is_object()) {
          error = "'overrides' names no child '" + o.key() + "' of the template";
          return merged;
        }
        *target = MergeInstance(*target, *o, error);
        if (!error.empty()) return merged;
      }
      continue;
    }
    if (key == "children" && it->is_array() && HasArray(merged, "children")) {
      for (auto& c : *it) merged["children"].push_back(c);
    } else if (key == "components" && it->is_array() && HasArray(merged, "components")) {
      for (auto& c : *it) {
        nlohmann::json* same = ComponentOfType(merged["components"], TextMember(c, "type", ""));
        if (!same) {
          merged["components"].push_back(c);
          continue;
        }
        if (c.contains("enabled")) (*same)["enabled"] = c["enabled"];
        const auto fields = c.find("fields");
        // Fields of the wrong type on either side stay as they are, for the builder to refuse.
        const bool templateFieldsOk = !same->contains("fields") || (*same)["fields"].is_object();
        if (fields != c.end() && !fields->is_object() && templateFieldsOk) {
          (*same)["fields"] = *fields;
        } else if (fields != c.end() && templateFieldsOk) {
          for (auto f = fields->begin(); f != fields->end(); ++f) {
            (*same)["fields"][f.key()] = f.value();
          }
        }
      }
    } else {
      merged[key] = *it;
    }
  }
  return merged;
}

/// The members of `base` with those of `top` laid over them, as MergeInstance(base, top, ...,
/// withoutChildren) would give them, without copying either: `top`'s members replace
/// `base`'s, the children are `top`'s alone, and where both list components `topComponents`
/// is set for the builder to merge them one by one. False when a copy is needed to get the
/// same result or the same error: an unknown member, or listed components that are not one
/// description of each type.
bool LayerObjectMembers(const nlohmann::json& base, const nlohmann::json& top,
                        const nlohmann::json* (&members)[kObjectMemberCount],
                        const nlohmann::json*& topComponents) {
  if (SortObjectMembers(base, members)) return false;
  members[kChildren] = nullptr;
  const nlohmann::json* baseComponents = members[kComponents];
  for (auto it = top.begin(); it != top.end(); ++it) {
    const std::string& key = it.key();
    if (key == "template" || key == "overrides") continue;
    int kind = 0;
    while (kind < kObjectMemberCount && key != kObjectMembers[kind]) ++kind;
    if (kind == kObjectMemberCount) return false;
    members[kind] = &*it;
  }
  topComponents = nullptr;
  const nlohmann::json* listed = members[kComponents];
  if (listed == baseComponents || !baseComponents || !listed->is_array() ||
      !baseComponents->is_array()) {
    return true;
  }
  for (size_t i = 0; i < listed->size(); ++i) {
    const std::string_view type = TextMember((*listed)[i], "type", "");
    if (type.empty()) return false;
    for (size_t j = 0; j < i; ++j) {
      if (TextMember((*listed)[j], "type", "") == type) return false;
    }
  }
  topComponents = listed;
  members[kComponents] = baseComponents;
  return true;
}

/// The listed component that merges into component `i` of `components`: the one of its type,
/// when it is the first of that type.
const nlohmann::json* ListedFor(const nlohmann::json& listed, const nlohmann::json& components,
                                size_t i) {
  const std::string_view type = TextMember(components[i], "type", "");
  return ComponentOfType(components, type) == &components[i] ? ComponentOfType(listed, type)
                                                             : nullptr;
}

}  // namespace

std::string SceneLoader::PathOf(const GameObject* go) {
  // Put together only for an error: the names from the root down, as the files nest them.
  std::vector<const GameObject*> chain;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    chain.push_back(&t->gameObject());
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name();
  return path;
}

bool SceneLoader::Fail(const std::string& file, const std::string& path,
                       const std::string& problem) {
  Log::Error("Content error in ", file, ": object '", path.empty() ? "/" : path, "': ", problem);
  return false;
}

bool SceneLoader::Build(const nlohmann::json& objects,
                        std::vector<std::unique_ptr<GameObject>>& out) {
  if (!objects.is_array()) return Fail(file_, "", "expected an array of objects");
  const auto& list = objects.get_ref<const nlohmann::json::array_t&>();
  return BuildAll(list.data(), list.size(), out);
}

bool SceneLoader::BuildOne(const nlohmann::json& object,
                           std::vector<std::unique_ptr<GameObject>>& out) {
  return BuildAll(&object, 1, out);
}

bool SceneLoader::BuildAll(const nlohmann::json* objects, size_t count,
                           std::vector<std::unique_ptr<GameObject>>& out) {
  std::vector<std::unique_ptr<GameObject>> built;
  auto& scope = *scopes_.emplace_back(std::make_unique<Scope>());
  scope.file = file_;
  bool ok = true;
  for (size_t i = 0; ok && i < count; ++i) {
    ok = BuildObject(objects[i], nullptr, scope, built, 0);
  }
  // One reader for every component: it stops at the first error, and so does the loop.
  const Scope* fieldScope = nullptr;
  FieldReader reader([&](const nlohmann::json& ref) { return Resolve(*fieldScope, ref); });
  for (size_t i = 0; ok && i < pending_.size(); ++i) {
    PendingFields& p = pending_[i];
    fieldScope = p.scope;
    if (!reader.Read(*p.component, *p.fields)) {
      ok = Fail(p.scope->file, PathOf(&p.component->gameObject()),
                "component '" + std::string(p.component->Type().name()) + "', " + reader.error());
    }
  }
  if (!ok) {
    roots_.clear();
    return false;  // `built` deletes everything; no callback has run
  }
  roots_ = scope.roots;
  for (auto& o : built) out.push_back(std::move(o));
  return true;
}

namespace {

/// The numbers of `n` when it is an array of `min` to `max` numbers (the common case, read
/// without the field reader); 0 otherwise.
size_t PlainFloats(const nlohmann::json& n, float* out, size_t min, size_t max) {
  if (!n.is_array() || n.size() < min || n.size() > max) return 0;
  for (size_t i = 0; i < n.size(); ++i) {
    if (!n[i].is_number()) return 0;
    out[i] = n[i].get<float>();
  }
  return n.size();
}

}  // namespace

bool SceneLoader::ReadTransform(const nlohmann::json* position, const nlohmann::json* rotation,
                                const nlohmann::json* scale, GameObject& go,
                                const std::string& file) {
  if (!position && !rotation && !scale) return true;  // a new object's pose
  float p[3], r[4], s[3];
  const size_t rotationCount = rotation ? PlainFloats(*rotation, r, 3, 4) : 0;
  if ((!position || PlainFloats(*position, p, 3, 3)) && (!rotation || rotationCount) &&
      (!scale || PlainFloats(*scale, s, 3, 3))) {
    Transform& t = go.transform();
    if (position) t.SetLocalPosition({p[0], p[1], p[2]});
    // Three numbers are Euler angles in degrees, four a quaternion (x, y, z, w).
    if (rotation) {
      t.SetLocalRotation(rotationCount == 3 ? math::FromEuler({r[0], r[1], r[2]})
                                            : glm::normalize(Quaternion(r[3], r[0], r[1], r[2])));
    }
    if (scale) t.SetLocalScale({s[0], s[1], s[2]});
    return true;
  }
  // Anything else goes through the same readers as component fields, for their error messages.
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    void Reflect(FieldVisitor& v) {
      v("position", position);
      v("rotation", rotation);
      v("scale", scale);
    }
  } pose;
  nlohmann::json members = nlohmann::json::object();
  if (position) members["position"] = *position;
  if (rotation) members["rotation"] = *rotation;
  if (scale) members["scale"] = *scale;
  FieldReader reader(nullptr);
  if (!reader.Read(pose, members)) return Fail(file, PathOf(&go), reader.error());
  Transform& t = go.transform();
  t.SetLocalPosition(pose.position);
  t.SetLocalRotation(pose.rotation);
  t.SetLocalScale(pose.scale);
  return true;
}

bool SceneLoader::BuildObject(const nlohmann::json& descIn, GameObject* parent, Scope& scopeIn,
                              std::vector<std::unique_ptr<GameObject>>& out, int depth,
                              InPlaceOverrides* over, std::string_view base) {
  if (depth > kMaxDepth) return Fail(scopeIn.file, PathOf(parent), "objects nested too deep");
  if (!descIn.is_object())
    return Fail(scopeIn.file, PathOf(parent), "expected an object description");

  const nlohmann::json* desc = &descIn;
  // Members laid over `desc`'s (an instance's over its template's root, an override's over a
  // descendant's), when its children are built from the template's own tree.
  const nlohmann::json* top = nullptr;
  const nlohmann::json* templateChildren = nullptr;
  InPlaceOverrides* templateOver = nullptr;     // for the template's children
  const nlohmann::json* ownChildren = nullptr;  // a descendant's, when its members were merged
  std::string relative;  // the path below the template's root, while overrides are laid
  if (over) {
    const std::string_view own = TextMember(descIn, "name", "GameObject");
    relative = base.empty() ? std::string(own) : std::string(base) + "/" + std::string(own);
    const auto found = over->overrides->find(relative);
    // An override lays over the first descendant at its path, as it would over a copy.
    if (found != over->overrides->end() &&
        std::find(over->applied.begin(), over->applied.end(), &*found) == over->applied.end()) {
      over->applied.push_back(&*found);
      top = &*found;
      if (HasArray(descIn, "children")) ownChildren = &*descIn.find("children");
    }
  }
  Scope* scope = &scopeIn;
  const bool instance = !top && MemberOf(*desc, "template") != nullptr;
  if (const nlohmann::json* templateName = instance ? MemberOf(*desc, "template") : nullptr) {
    const nlohmann::json& t = *templateName;
    if (!t.is_string()) return Fail(scopeIn.file, PathOf(parent), "'template' must be a name");
    Template* tmpl = Assets<Template>::Find(t.get<std::string>());
    if (!tmpl) {
      return Fail(scopeIn.file, PathOf(parent), "no template named '" + t.get<std::string>() + "'");
    }
    std::string problem;
    // Without overrides, or with overrides laid over the descendants as they are built,
    // nothing changes the template's tree: its children are built from it, not from a copy.
    const nlohmann::json* overrides = MemberOf(*desc, "overrides");
    const bool hasChildren = HasArray(tmpl->root(), "children");
    const bool inPlace =
        overrides && hasChildren && OverridesApplyInPlace(tmpl->root(), *overrides);
    if ((!overrides || inPlace) && hasChildren) templateChildren = &tmpl->root()["children"];
    if (inPlace) {
      templateOver =
          inPlace_.emplace_back(std::make_unique<InPlaceOverrides>(InPlaceOverrides{overrides, {}}))
              .get();
    }
    if (templateChildren) {
      top = desc;
      desc = &tmpl->root();
    } else {
      desc = merged_
                 .emplace_back(std::make_unique<nlohmann::json>(
                     MergeInstance(tmpl->root(), *desc, problem, false, inPlace)))
                 .get();
      if (!problem.empty()) return Fail(scopeIn.file, PathOf(parent), problem);
    }
    scope = scopes_.emplace_back(std::make_unique<Scope>()).get();
    scope->file = tmpl->file();
    scope->rootAlias = std::string(TextMember(tmpl->root(), "name", "GameObject"));
    scope->outer = &scopeIn;
  }

  const nlohmann::json* member[kObjectMemberCount] = {};
  const nlohmann::json* topComponents = nullptr;
  if (top && !LayerObjectMembers(*desc, *top, member, topComponents)) {
    // The copy gives the same members, and the errors in the file's terms.
    std::string problem;
    desc = merged_
               .emplace_back(std::make_unique<nlohmann::json>(
                   MergeInstance(*desc, *top, problem, /*withoutChildren=*/true,
                                 /*overridesInPlace=*/true)))
               .get();
    if (!problem.empty()) return Fail(scopeIn.file, PathOf(parent), problem);
    top = nullptr;
    std::fill(std::begin(member), std::end(member), nullptr);
  }
  if (!top) {
    if (const std::string* unknown = SortObjectMembers(*desc, member)) {
      return Fail(scope->file, PathOf(parent), "unknown object member '" + *unknown + "'");
    }
  }
  std::string name = "GameObject";
  if (const nlohmann::json* n = member[kName]) {
    if (!n->is_string()) return Fail(scope->file, PathOf(parent), "'name' must be a text");
    name = n->get_ref<const std::string&>();
  }

  auto owned = std::make_unique<GameObject>(world_, name);
  GameObject& go = *owned;
  out.push_back(std::move(owned));
  if (parent) go.transform().AttachTo(parent->transform());
  if (!parent) scopeIn.roots.push_back(&go);
  if (scope != &scopeIn) scope->roots.push_back(&go);

  if (const nlohmann::json* tag = member[kTag]) {
    if (!tag->is_string()) return Fail(scope->file, PathOf(&go), "'tag' must be a text");
    go.SetTag(tag->get_ref<const std::string&>());
  }
  if (const nlohmann::json* layer = member[kLayer]) {
    const auto& l = *layer;
    if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) {
      return Fail(scope->file, PathOf(&go), "'layer' must be a whole number 0..31");
    }
    go.SetLayer(l.get<int>());
  }
  if (const nlohmann::json* active = member[kActive]) {
    if (!active->is_boolean())
      return Fail(scope->file, PathOf(&go), "'active' must be true or false");
    go.activeSelf_ = active->get<bool>();
  }
  if (const nlohmann::json* idMember = member[kId]) {
    const auto& id = *idMember;
    if (!id.is_number_integer())
      return Fail(scope->file, PathOf(&go), "'id' must be a whole number");
    if (!scope->ids.emplace(id.get<int64_t>(), &go).second) {
      return Fail(scope->file, PathOf(&go), "id " + id.dump() + " is used twice");
    }
  }
  if (!ReadTransform(member[kPosition], member[kRotation], member[kScale], go, scope->file)) {
    return false;
  }

  if (const nlohmann::json* components = member[kComponents]) {
    const auto& comps = *components;
    if (!comps.is_array()) return Fail(scope->file, PathOf(&go), "'components' must be an array");
    for (size_t i = 0; i < comps.size(); ++i) {
      ComponentMembers m = SortComponentMembers(comps[i]);
      if (const nlohmann::json* listed =
              topComponents ? ListedFor(*topComponents, comps, i) : nullptr) {
        LayComponent(m, *listed);
      }
      if (!AddComponent(go, m, *scope)) return false;
    }
    // Listed components of types the template lacks come after the template's.
    for (size_t i = 0; topComponents && i < topComponents->size(); ++i) {
      const nlohmann::json& cd = (*topComponents)[i];
      if (!ComponentOfType(comps, TextMember(cd, "type", ""))) {
        if (!AddComponent(go, SortComponentMembers(cd), *scope)) return false;
      }
    }
  }

  if (templateChildren) {
    for (const auto& child : *templateChildren) {
      if (!BuildObject(child, &go, *scope, out, depth + 1, templateOver, {})) return false;
    }
  }
  // A descendant's own children are the template's and take its overrides; an instance's
  // listed children come from the file that placed it and take none.
  InPlaceOverrides* childOver = instance ? nullptr : over;
  if (ownChildren) {
    for (const auto& child : *ownChildren) {
      if (!BuildObject(child, &go, *scope, out, depth + 1, childOver, relative)) {
        return false;
      }
    }
  }
  if (const nlohmann::json* childList = member[kChildren]) {
    const auto& children = *childList;
    if (!children.is_array()) return Fail(scope->file, PathOf(&go), "'children' must be an array");
    for (const auto& child : children) {
      if (!BuildObject(child, &go, *scope, out, depth + 1, childOver, relative)) {
        return false;
      }
    }
  }
  return true;
}

SceneLoader::ComponentMembers SceneLoader::SortComponentMembers(const nlohmann::json& cd) {
  ComponentMembers m;
  if (!cd.is_object()) return m;
  for (auto it = cd.begin(); it != cd.end(); ++it) {
    const std::string_view key = it.key();
    if (key == std::string_view("type")) {
      m.type = &*it;
    } else if (key == std::string_view("enabled")) {
      m.enabled = &*it;
    } else if (key == std::string_view("fields")) {
      m.fields = &*it;
    } else if (!m.unknown) {
      m.unknown = &it.key();
    }
  }
  return m;
}

bool SceneLoader::AddComponent(GameObject& go, const ComponentMembers& m, Scope& scope) {
  if (!m.type || !m.type->is_string())
    return Fail(scope.file, PathOf(&go), "a component needs a \"type\"");
  if (m.unknown)
    return Fail(scope.file, PathOf(&go), "unknown component member '" + *m.unknown + "'");
  const std::string& typeName = m.type->get_ref<const std::string&>();
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) return Fail(scope.file, PathOf(&go), "unknown component type '" + typeName + "'");
  Component* c = go.AddComponent(*type);
  if (!c)
    return Fail(scope.file, PathOf(&go), "component type '" + typeName + "' cannot be created");
  if (m.enabled) {
    if (!m.enabled->is_boolean()) {
      return Fail(scope.file, PathOf(&go),
                  "component '" + typeName + "': 'enabled' must be true or false");
    }
    c->enabled_ = m.enabled->get<bool>();
  }
  if (m.fields) pending_.push_back({c, m.fields, &scope});
  return true;
}

void SceneLoader::LayComponent(ComponentMembers& m, const nlohmann::json& listed) {
  const ComponentMembers over = SortComponentMembers(listed);
  if (over.enabled) m.enabled = over.enabled;
  // Fields of the wrong type on either side stay as they are, for the reader to refuse.
  if (!over.fields || (m.fields && !m.fields->is_object())) return;
  if (!m.fields || !over.fields->is_object()) {
    m.fields = over.fields;
    return;
  }
  auto& fields = *merged_.emplace_back(std::make_unique<nlohmann::json>(*m.fields));
  for (auto f = over.fields->begin(); f != over.fields->end(); ++f) fields[f.key()] = f.value();
  m.fields = &fields;
}

GameObject* SceneLoader::Resolve(const Scope& scope, const nlohmann::json& ref) const {
  GameObject* found = ResolveIn(scope, ref);
  for (const Scope* s = scope.outer; !found && s; s = s->outer) found = ResolveIn(*s, ref);
  return found;
}

GameObject* SceneLoader::ResolveIn(const Scope& scope, const nlohmann::json& ref) const {
  if (ref.is_number_integer()) {
    auto it = scope.ids.find(ref.get<int64_t>());
    return it == scope.ids.end() ? nullptr : it->second;
  }
  if (!ref.is_string()) return nullptr;
  std::string_view path = ref.get_ref<const std::string&>();
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (GameObject* root : scope.roots) {
    if (root->name() != rootName && (scope.rootAlias.empty() || rootName != scope.rootAlias))
      continue;
    if (rest.empty()) return root;
    if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace platform
