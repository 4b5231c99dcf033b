// KeepFirstInstance: the single-instance rule of the ad managers. The first instance becomes
// `instance` and survives scene changes (a root object; a nested one stays with its scene);
// a later one destroys its own object, as every start scene of a build may carry a copy.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

/// True for the instance that is kept.
template <class T>
bool KeepFirstInstance(T& self, platform::Ref<T>& instance) {
  if (instance && instance != &self) {
    self.world().Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  if (!self.transform().parent()) self.world().KeepAcrossScenes(self.gameObject());
  return true;
}
