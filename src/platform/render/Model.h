// Model: a triangle mesh from content/models/NAME.json, for a MeshRenderer whose mesh is Model:
//   {"positions": [x, y, z, ...], "normals": [x, y, z, ...], "triangles": [i, j, k, ...]}
// Positions in metres in the object's own axes (a renderer's `size` scales them), one normal per
// position, three indices per triangle. A model is shared by everything that names it, and
// models are kept for the process (ProcessAssets): every world that names one finds it until its
// file changes. Nothing at load needs the mesh, so naming a model only checks that its file is
// there; the mesh is read the first time anyone asks for it (a front end drawing it), once,
// whichever thread asks. A file that then turns out bad is logged with the reason and gives an
// empty mesh, which draws nothing. Nothing changes a model once it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets.h"
#include "platform/core/DecodeOnce.h"

namespace platform {

class Model {
 public:
  static constexpr const char* kKind = "model";

  /// A model made in code, its mesh given by Read or Parse.
  explicit Model(std::string name = {}) : name_(std::move(name)) { decode_.MarkDecoded(0); }
  /// A model of the file `file`, read when its mesh is first asked for.
  Model(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}

  /// Reads the document; false with `error` when it is not a well-formed mesh (an index out of
  /// range, a normal count that differs from the positions, no triangles).
  bool Read(const nlohmann::json& doc, std::string& error);
  /// Reads the text of a model file; false with `error` as Read gives it, or "not JSON".
  bool Parse(std::string_view text, std::string& error);

  const std::string& name() const { return name_; }
  const std::vector<Vector3>& positions() const { return Mesh().positions; }
  const std::vector<Vector3>& normals() const { return Mesh().normals; }
  const std::vector<uint32_t>& triangles() const { return Mesh().triangles; }
  /// Half the diagonal of the box around the positions, about its middle.
  float boundingRadius() const { return Mesh().radius; }
  Vector3 boundingCenter() const { return Mesh().center; }
  /// Bytes of the mesh read so far, for the process's budget of kept models.
  std::size_t memoryBytes() const { return file_.empty() ? mesh_.Bytes() : decode_.bytes(); }

  /// The front end's handle for its copy on the GPU (-1 until it makes one). Models outlive a
  /// world, so this is the handle of the process's one renderer.
  mutable int rendererSlot = -1;

  static void UseFolder(const std::string& folder);

 private:
  struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> triangles;
    Vector3 center{0, 0, 0};
    float radius = 0;

    std::size_t Bytes() const {
      return (positions.size() + normals.size()) * sizeof(Vector3) +
             triangles.size() * sizeof(uint32_t);
    }
    bool Read(const nlohmann::json& doc, std::string& error);
    /// The plain form the tools write (one object of number lists), read without building a
    /// document; false for anything else, which Read then judges.
    bool ReadPlain(std::string_view text);
    bool Parse(std::string_view text, std::string& error);
    /// The bounds of the positions read.
    void Measure();
  };

  /// The mesh, read from the file on the first call.
  const MeshData& Mesh() const;

  std::string name_;
  std::string file_;  // empty for a model made in code
  DecodeOnce decode_;
  mutable MeshData mesh_;
};

using ModelRef = AssetRef<Model>;

}  // namespace platform
