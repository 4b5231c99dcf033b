// SFX_Objects: the fields a scene sets.
#include "career/SFX_Objects.h"

void SFX_Objects::Reflect(platform::FieldVisitor& v) {
  v("BGMusicLoops", BGMusicLoops);
  v("LevelCompleteSFX", LevelCompleteSFX);
  v("LevelFailedSFX", LevelFailedSFX);
  v("CountDown", CountDown);
}
