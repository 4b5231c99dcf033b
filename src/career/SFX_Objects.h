// SFX_Objects: the music loops and level sounds of a level screen.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/fx/AudioClip.h"

class SFX_Objects {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Each a looping music source; hidden when the level ends.
  std::vector<platform::Ref<platform::GameObject>> BGMusicLoops;
  platform::AudioClipRef LevelCompleteSFX;
  platform::AudioClipRef LevelFailedSFX;
  /// Count-down sound shown in the last 15 s of a timed level.
  platform::Ref<platform::GameObject> CountDown;
};
