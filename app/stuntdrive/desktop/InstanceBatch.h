// InstanceBatch: the meshes of one pass gathered into runs of the same mesh, their instances in
// one buffer uploaded once per frame, then drawn one call per run. The draw list keeps equal
// meshes next to each other, so a run is a stretch of neighbours.
#pragma once

#include <vector>

#include "desktop/DrawList.h"
#include "desktop/Meshes.h"

namespace app {

class InstanceBatch {
 public:
  InstanceBatch() = default;
  ~InstanceBatch();
  InstanceBatch(const InstanceBatch&) = delete;
  InstanceBatch& operator=(const InstanceBatch&) = delete;

  /// Takes the meshes of `list` for which `wanted(draw)` holds and uploads them.
  template <class Wanted>
  void Fill(const DrawList& list, Wanted wanted) {
    instances_.clear();
    runs_.clear();
    const MeshDraw* previous = nullptr;
    for (const MeshDraw& d : list.meshes) {
      if (!wanted(d)) continue;
      if (!previous || !Meshes::Same(*previous, d)) {
        runs_.push_back({&d, instances_.size(), 0});
      }
      ++runs_.back().count;
      instances_.emplace_back(d);
      previous = &d;
    }
    Upload();
  }
  bool empty() const { return runs_.empty(); }
  /// Draws every run with the program in use.
  void Draw(Meshes& meshes) const;

 private:
  struct Run {
    const MeshDraw* draw;
    size_t first;
    GLsizei count;
  };
  void Upload();

  GLuint buffer_ = 0;
  std::vector<MeshInstance> instances_;  // kept between frames: no allocation once grown
  std::vector<Run> runs_;
};

}  // namespace app
