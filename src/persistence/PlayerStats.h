// PlayerStats: one car of the saved car list — its name, whether it is still locked, and how
// many rewarded videos are still to be watched to unlock it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "persistence/PrettyJsonWriter.h"
#include "platform/core/Reflection.h"

class PlayerStats {
 public:
  PlayerStats() = default;
  PlayerStats(std::string name, bool lock, int32_t watchVideoCount = 0)
      : Name(std::move(name)), Lock(lock), WatchVideoCount(watchVideoCount) {}

  /// Members `Name`, `Lock`, `WatchVideoCount`, in this order.
  void WriteJson(PrettyJsonWriter& out) const;
  /// Overwrites the fields whose members are present.
  void ReadJson(const nlohmann::ordered_json& json);
  void Reflect(platform::FieldVisitor& v);

  bool operator==(const PlayerStats&) const = default;

  /// The car's name; matches the entry to the catalogue car of the same name.
  std::string Name;
  bool Lock = true;
  /// Rewarded videos still to watch before the car unlocks by video.
  int32_t WatchVideoCount = 0;
};
