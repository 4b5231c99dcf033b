// VEX_DailyRewardSaveableAttributes: one day of the saved daily-rewards calendar — the day's
// label and whether it has been claimed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "persistence/PrettyJsonWriter.h"
#include "platform/core/Reflection.h"

class VEX_DailyRewardSaveableAttributes {
 public:
  /// Members `name`, `isClaimed`, in this order.
  void WriteJson(PrettyJsonWriter& out) const;
  void ReadJson(const nlohmann::ordered_json& json);
  void Reflect(platform::FieldVisitor& v);

  bool operator==(const VEX_DailyRewardSaveableAttributes&) const = default;

  std::string name;
  bool isClaimed = false;
};
