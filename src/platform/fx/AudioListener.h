// AudioListener: the global pause and master volume of all audio in the current world (the
// settings' sound switch, the pause menu), and whether music sources sound (the settings' music
// switch).
#pragma once

namespace platform {

class AudioListener {
 public:
  static bool pause();
  /// Holds every voice where it is (true) or lets them go on (false).
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
  static bool musicOn();
  static void SetMusicOn(bool on);
};

}  // namespace platform
