// InstanceBatch: one stream upload, one instanced draw per run.
#include "desktop/InstanceBatch.h"

namespace app {

// Sends the instances gathered by Fill to a buffer made on first use, then draws each run from its
// own offset in it.
InstanceBatch::~InstanceBatch() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBatch::Upload() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(MeshInstance)),
               instances_.data(), GL_STREAM_DRAW);
}

void InstanceBatch::Draw(Meshes& meshes) const {
  // Runs point into the list given to Fill, which must stay unchanged until here.
  for (const Run& r : runs_) meshes.Draw(*r.draw, buffer_, r.first, r.count);
  glBindVertexArray(0);
}

}  // namespace app
