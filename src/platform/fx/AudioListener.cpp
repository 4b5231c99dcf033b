// AudioListener: forwards to the current world's audio system.
#include "platform/fx/AudioListener.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSystem.h"

namespace platform {

// These static calls keep no state: each one looks up the current world and passes the request to
// its audio system. Without a world or an audio system the getters answer with defaults: not
// paused, volume 1, music on. Without a world the setters log a warning and drop the value, so it
// is not applied to a world that becomes current later.
bool AudioListener::pause() {
  World* w = World::Current();
  AudioSystem* audio = w ? w->GetSystem<AudioSystem>() : nullptr;
  return audio && audio->paused();
}

void AudioListener::SetPause(bool paused) {
  if (World* w = World::Current()) {
    w->System<AudioSystem>().SetPaused(paused);
  } else {
    Log::Warning("AudioListener pause set with no world");
  }
}

float AudioListener::volume() {
  World* w = World::Current();
  AudioSystem* audio = w ? w->GetSystem<AudioSystem>() : nullptr;
  return audio ? audio->volume() : 1;
}

void AudioListener::SetVolume(float volume) {
  if (World* w = World::Current()) {
    w->System<AudioSystem>().SetVolume(volume);
  } else {
    Log::Warning("AudioListener volume set with no world");
  }
}

bool AudioListener::musicOn() {
  World* w = World::Current();
  AudioSystem* audio = w ? w->GetSystem<AudioSystem>() : nullptr;
  // A missing system must count as on, hence the reversed test compared with pause().
  return !audio || audio->musicOn();
}

void AudioListener::SetMusicOn(bool on) {
  if (World* w = World::Current()) {
    w->System<AudioSystem>().SetMusicOn(on);
  } else {
    Log::Warning("AudioListener music set with no world");
  }
}

}  // namespace platform
