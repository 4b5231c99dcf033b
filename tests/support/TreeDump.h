// TreeDump: an object tree as text, one line per object (path, active flag, tag, layer, local
// pose) and one per component (type, enabled flag, every field), for tests that hold two ways
// of building a tree to the same result.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/GameObject.h"

namespace stunt::test {

/// Appends `go`'s tree to `out`, depth first; counts its objects in `objects`.
inline void DumpTree(const platform::GameObject& go, std::string& out, int& objects,
                     const std::string& parentPath = "") {
  ++objects;
  const std::string path = parentPath + "/" + go.name();
  const platform::Transform& t = go.transform();
  const nlohmann::ordered_json pose = {
      {"active", go.activeSelf()},
      {"tag", go.tag()},
      {"layer", go.layer()},
      {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
      {"rotation",
       {t.localRotation().x, t.localRotation().y, t.localRotation().z, t.localRotation().w}},
      {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
  out += path + " " + pose.dump() + "\n";
  for (const auto& c : go.components()) {
    out += "  " + std::string(c->Type().name()) + (c->enabled() ? " on " : " off ") +
           platform::FieldWriter::Write(*c).dump() + "\n";
  }
  for (int i = 0; i < t.childCount(); ++i)
    DumpTree(t.GetChild(i)->gameObject(), out, objects, path);
}

}  // namespace stunt::test
