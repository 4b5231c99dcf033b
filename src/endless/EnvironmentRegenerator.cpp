// EnvironmentRegenerator: rear patch to the front.
#include "endless/EnvironmentRegenerator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

// Keeps a road going by moving its rearmost patch to the front. Regenerate sorts the list by z, so
// the first entry is the rearmost and the last the frontmost, and FindNextPatchPosition relies on
// that order.
STUNT_REGISTER_COMPONENT(EnvironmentRegenerator, "EnvironmentRegenerator")

void EnvironmentRegenerator::Describe(platform::TypeBuilder<EnvironmentRegenerator>& t) {
  t.Method("Regenerate", &EnvironmentRegenerator::Regenerate);
}

void EnvironmentRegenerator::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("patches", patches);
  v("patchLengthZ", patchLengthZ);
  v("currentPatch", currentPatch);
}

int EnvironmentRegenerator::SortListByTransformZAscending(const platform::GameObject& a,
                                                          const platform::GameObject& b) {
  const float za = a.transform().position().z;
  const float zb = b.transform().position().z;
  return za > zb ? 1 : za < zb ? -1 : 0;
}

void EnvironmentRegenerator::Regenerate() {
  // This test must precede the sort, whose comparison dereferences every patch it is given.
  if (std::any_of(patches.begin(), patches.end(), [](const auto& p) { return !p; })) {
    platform::Log::Error("EnvironmentRegenerator: a road patch is missing !");
    return;
  }
  if (patches.empty()) return;
  std::stable_sort(patches.begin(), patches.end(), [](const auto& a, const auto& b) {
    return SortListByTransformZAscending(*a, *b) < 0;
  });
  // With patches at z 0, 100 and 200 and a length of 100, the first goes to 300. It stays first in
  // the list until the next call sorts again.
  patches.front()->transform().SetPosition(FindNextPatchPosition());
}

platform::Vector3 EnvironmentRegenerator::FindNextPatchPosition() const {
  if (patches.empty() || !patches.back()) return platform::Vector3(0);
  return patches.back()->transform().position() + platform::Vector3(0, 0, 1) * patchLengthZ;
}
