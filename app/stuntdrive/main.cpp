// Desktop entry point of the game.
#include "platform/core/Log.h"

int main() {
  platform::Log::Info("Stuntdrive ", STUNT_VERSION);
  return 0;
}
