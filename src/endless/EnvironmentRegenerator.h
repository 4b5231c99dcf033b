// EnvironmentRegenerator: the road-patch recycler on the parent of the endless road's patches.
// Each time the car leaves a patch the rearmost patch moves in front of the frontmost one, so a
// few patches make an endless road.
#pragma once

#include <vector>

#include "game/PatchRegeneratorLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class EnvironmentRegenerator : public platform::Component, public PatchRegeneratorLink {
  STUNT_COMPONENT(EnvironmentRegenerator, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<EnvironmentRegenerator>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Moves the rearmost patch one patch length in front of the frontmost.
  void Regenerate() override;
  platform::Vector3 FindNextPatchPosition() const;
  /// 1 when `a` lies further along z than `b`, -1 when nearer, 0 when level.
  static int SortListByTransformZAscending(const platform::GameObject& a,
                                           const platform::GameObject& b);

  std::vector<platform::Ref<platform::GameObject>> patches;
  /// Length of one patch along z (m).
  float patchLengthZ = 100;
  int currentPatch = 0;
};
