// Process statics: state that lives as long as the process (the live save record, the game
// manager, component statics) registers a reset here so a test can simulate a fresh start.
#pragma once

#include <functional>
#include <string>

namespace platform {

class ProcessStatics {
 public:
  /// Registers `reset`, run by ResetAll(). Returns a token for use in static initialisers.
  static bool Register(std::string owner, std::function<void()> reset);
  /// Runs every registered reset in registration order: the process starts over.
  static void ResetAll();
};

}  // namespace platform
