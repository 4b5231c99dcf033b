// SceneLoader: builds object trees from scene and template descriptions. It builds everything
// first (objects, components, fields, references) and leaves activation to the world, so a
// broken file is refused whole: one error line naming the file, object path and field, and no
// component of it ever runs.
//
// An object:  {"name": "Car", "id": 7, "tag": "Player", "layer": 8, "active": true,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//              "scale": [x, y, z],
//              "components": [{"type": "Player", "enabled": true, "fields": {...}}],
//              "children": [...]}
// A template instance: {"template": "Coin", "name": ..., "position": ..., "components": [...]}.
// Its members override the template root's; a listed component of a type the template already
// has merges its fields into that component's.
// References: "/Root/Child" (a path inside the same file or template) or an id number, or null.
// A reference inside a template instance that its template does not hold is looked up in the
// file that placed the instance, so a scene can wire an instance's components to its own objects.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Component;
class GameObject;
class World;

class SceneLoader {
 public:
  SceneLoader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  /// Builds the objects of `objects` (a JSON array of object descriptions) as detached
  /// objects, appended to `out`. On error logs one line, deletes them and returns false.
  bool Build(const nlohmann::json& objects, std::vector<std::unique_ptr<GameObject>>& out);
  /// Builds the one object `object` describes (a template's root), the same way.
  bool BuildOne(const nlohmann::json& object, std::vector<std::unique_ptr<GameObject>>& out);
  /// Roots of what Build made, in file order.
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  bool BuildAll(const nlohmann::json* objects, size_t count,
                std::vector<std::unique_ptr<GameObject>>& out);
  /// The objects of one file (the scene, or one template instance) that its paths and ids name.
  struct Scope {
    std::string file;
    std::vector<GameObject*> roots;
    std::string rootAlias;  // a template's own root name, valid even after renaming
    std::map<int64_t, GameObject*> ids;
    const Scope* outer = nullptr;  // the file that placed this template instance
  };
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    Scope* scope;
  };

  /// The overrides of a template instance, laid over its descendants as they are built.
  struct InPlaceOverrides {
    const nlohmann::json* overrides;             // relative path -> members
    std::vector<const nlohmann::json*> applied;  // each lays over one descendant only
  };

  /// `over` and `base` (the path of `desc`'s parent below the template's root) are given while
  /// the descendants of a template instance with overrides are built from the template.
  bool BuildObject(const nlohmann::json& desc, GameObject* parent, Scope& scope,
                   std::vector<std::unique_ptr<GameObject>>& out, int depth,
                   InPlaceOverrides* over = nullptr, std::string_view base = {});
  /// The members of a component description, found in one pass; a missing type is reported
  /// before an unknown member.
  struct ComponentMembers {
    const nlohmann::json* type = nullptr;
    const nlohmann::json* enabled = nullptr;
    const nlohmann::json* fields = nullptr;
    const std::string* unknown = nullptr;
  };
  static ComponentMembers SortComponentMembers(const nlohmann::json& cd);
  /// Adds the component `m` describes to `go`, its fields read in the second pass.
  bool AddComponent(GameObject& go, const ComponentMembers& m, Scope& scope);
  /// Lays a listed component's enabled flag and fields over `m`'s (a template's component of
  /// its type), copying fields only where both sides have some.
  void LayComponent(ComponentMembers& m, const nlohmann::json& listed);
  bool ReadTransform(const nlohmann::json* position, const nlohmann::json* rotation,
                     const nlohmann::json* scale, GameObject& go, const std::string& file);
  GameObject* Resolve(const Scope& scope, const nlohmann::json& ref) const;
  GameObject* ResolveIn(const Scope& scope, const nlohmann::json& ref) const;
  /// The path of `go` in the objects being built ("/Root/Child"), "" for none.
  static std::string PathOf(const GameObject* go);
  bool Fail(const std::string& file, const std::string& path, const std::string& problem);

  World& world_;
  std::string file_;
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::unique_ptr<nlohmann::json>> merged_;  // template descriptions with overrides
  std::vector<std::unique_ptr<InPlaceOverrides>> inPlace_;
  std::vector<PendingFields> pending_;
};

}  // namespace platform
