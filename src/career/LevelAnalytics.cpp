// LevelAnalytics: event names by mode.
#include "career/LevelAnalytics.h"

#include "game/ModeNo.h"
#include "platform/services/Analytics.h"

// Turns a mode and a level number into the three strings of one analytics call, which the
// resulting Event logs through SendTo. The builders are static and keep no state. Each returns an
// empty optional for a mode it has no event for, so a caller has to test the result before
// sending. The separators differ from mode to mode, which is why the strings are spelled out per
// case.
void LevelAnalytics::Event::SendTo(platform::Analytics& analytics) const {
  analytics.LogEvent(name, parameter, value);
}

std::optional<LevelAnalytics::Event> LevelAnalytics::LevelStarted(int modeNo, int level) {
  // Both number forms are built up front and each case picks one. Career level 3 uses "2" and
  // gives the name "carrermode_level_2started" with the parameter
  // "carrermode_level2carrermode_started".
  const std::string L = std::to_string(level);
  const std::string previous = std::to_string(level - 1);
  switch (modeNo) {
    case kCareer:
      return Event{"carrermode_level_" + previous + "started",
                   "carrermode_level" + previous + "carrermode_started", "carrermode_started"};
    case kMegaRamp:
      return Event{"megaramp_level_" + L + "started", "megaramp_level" + L + "megaramp_started",
                   "megaramp_started"};
    case kFreeMode:
      return Event{"freemode_level_" + previous + "started",
                   "freemode_level_" + previous + "freemode_started", "freemode_started"};
    case kDeathRace:
      // No level number goes in here, so starts of different death race levels log the same event.
      return Event{"deathrace_level_started", "deathrace_level", "deathrace_started"};
    case kMultiplayer:
      return Event{"multiplayer_level_" + L + "started",
                   "multiplayer_level" + L + "multiplayer_started", "multiplayer_started"};
    default:
      return std::nullopt;
  }
}

std::optional<LevelAnalytics::Event> LevelAnalytics::LevelFailed(int modeNo, int level) {
  const std::string L = std::to_string(level);
  const std::string previous = std::to_string(level - 1);
  std::string name;
  switch (modeNo) {
    case kCareer:
      name = "carrermode_level_" + previous + "fail";
      break;
    case kMegaRamp:
      name = "megaramp_level_" + L + "fail";
      break;
    case kFreeMode:
      name = "freemode_level_" + previous + "fail";
      break;
    case kDeathRace:
      name = "deathrace_level_fail";
      break;
    case kMultiplayer:
      name = "multiplayer_level_" + L + "fail";
      break;
    default:
      return std::nullopt;
  }
  // Name and parameter are the same string: mega ramp level 4 gives "megaramp_level_4fail" twice,
  // with the value "fail".
  return Event{name, name, "fail"};
}

std::optional<LevelAnalytics::Event> LevelAnalytics::LevelCompleted(int modeNo, int level) {
  const std::string L = std::to_string(level);
  const std::string previous = std::to_string(level - 1);
  std::string name;
  switch (modeNo) {
    case kCareer:
      name = "carrermode_level_" + previous + "completed";
      break;
    case kMegaRamp:
      name = "megaramp_level_" + L + "completed";
      break;
    case kFreeMode:
      name = "freemode_level_" + previous + "completed";
      break;
    case kMultiplayer:
      name = "multiplayer_level_" + L + "completed";
      break;
    // Death race ends here too, so winning one logs no completion event.
    default:
      return std::nullopt;
  }
  return Event{name, name, "completed"};
}

std::optional<LevelAnalytics::Event> LevelAnalytics::LastLevelCompleted(int modeNo, int level) {
  std::string prefix;
  std::string value;
  switch (modeNo) {
    case kCareer:
      prefix = "carrermode_level_" + std::to_string(level - 1);
      value = "carrermode_completed";
      break;
    case kMegaRamp:
      prefix = "megaramp_level_" + std::to_string(level);
      value = "megaramp_completed";
      break;
    case kMultiplayer:
      prefix = "multiplayer_level_" + std::to_string(level);
      value = "multiplayer_completed";
      break;
    default:
      return std::nullopt;
  }
  // Career level 10 gives the name "carrermode_level_9completed", the parameter
  // "carrermode_level_9carrermode_completed" and the value "carrermode_completed".
  return Event{prefix + "completed", prefix + value, value};
}
