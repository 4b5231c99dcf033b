// Model: a triangle mesh from content/models/NAME.json, for a MeshRenderer whose mesh is Model:
//   {"positions": [x, y, z, ...], "normals": [x, y, z, ...], "triangles": [i, j, k, ...]}
// Positions in metres in the object's own axes (a renderer's `size` scales them), one normal per
// position, three indices per triangle. A model is shared by everything that names it, and
// built models are kept for the process (ProcessAssets): every world that names one finds it
// built until its file changes. Nothing changes a model once it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets.h"

namespace platform {

class Model {
 public:
  static constexpr const char* kKind = "model";

  explicit Model(std::string name = {}) : name_(std::move(name)) {}

  /// Reads the document; false with `error` when it is not a well-formed mesh (an index out of
  /// range, a normal count that differs from the positions, no triangles).
  bool Read(const nlohmann::json& doc, std::string& error);
  /// Reads the text of a model file; false with `error` as Read gives it, or "not JSON".
  bool Parse(std::string_view text, std::string& error);

  const std::string& name() const { return name_; }
  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  /// Half the diagonal of the box around the positions, about its middle.
  float boundingRadius() const { return radius_; }
  Vector3 boundingCenter() const { return center_; }
  /// Bytes of the mesh, for the process's budget of kept models.
  std::size_t memoryBytes() const {
    return (positions_.size() + normals_.size()) * sizeof(Vector3) +
           triangles_.size() * sizeof(uint32_t);
  }

  /// The front end's handle for its copy on the GPU (-1 until it makes one). Models outlive a
  /// world, so this is the handle of the process's one renderer.
  mutable int rendererSlot = -1;

  static void UseFolder(const std::string& folder);

 private:
  /// The plain form the tools write (one object of number lists), read without building a
  /// document; false for anything else, which Read then judges.
  bool ReadPlain(std::string_view text);
  /// The bounds of the positions read.
  void Measure();

  std::string name_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<uint32_t> triangles_;
  Vector3 center_{0, 0, 0};
  float radius_ = 0;
};

using ModelRef = AssetRef<Model>;

}  // namespace platform
