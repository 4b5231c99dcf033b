// ScenarioRunner: runs a scenario file — one command per line, lines starting with # are comments —
// against a game session at fixed 1/60 s frames. Each check prints "ok" or "FAIL" with what it saw;
// the run ends with "N passed, N failed". The language is documented in docs/scenarios.md.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AutopilotDriver.h"
#include "GameSession.h"
#include "platform/core/Log.h"

namespace app {

class ScenarioRunner {
 public:
  /// One command line, split into words ("quoted words" keep their spaces).
  struct Line {
    std::string file;
    int number = 0;
    std::string text;
    std::vector<std::string> words;
  };
  /// Runs one command; returns false (with `error`) when it cannot be run at all.
  using Command = std::function<bool(const Line& line, std::string& error)>;

  explicit ScenarioRunner(GameSession& session);

  /// Runs the file; the process exit code (0 only when every check passed).
  int Run(const std::string& file);

  void Add(const std::string& name, Command command) { commands_[name] = std::move(command); }
  /// Records a check's outcome and prints its line (while probing, only notes the outcome).
  void Check(const Line& line, bool ok, const std::string& saw);
  /// Runs a command without recording its checks: true when it ran and every check held.
  bool Probe(const Line& line);
  /// Runs a command as a line of the file does.
  bool Run(const Line& line, std::string& error);

  GameSession& session() { return session_; }
  const platform::LogCapture& log() const { return log_; }
  AutopilotDriver& autopilot() { return autopilot_; }
  /// Advances `frames` fixed frames.
  void Frames(int frames);

  static bool Split(const std::string& text, std::vector<std::string>& words, std::string& error);

 private:
  GameSession& session_;
  std::map<std::string, Command> commands_;
  platform::LogCapture log_;
  AutopilotDriver autopilot_;
  int passed_ = 0;
  int failed_ = 0;
  bool probing_ = false;
  bool probeHeld_ = false;
};

/// The command families (ScenarioActions.cpp, ScenarioChecks.cpp).
void AddActions(ScenarioRunner& runner);
void AddChecks(ScenarioRunner& runner);

}  // namespace app
