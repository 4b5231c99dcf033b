// VEX_DailyRewardsSaveableData: the daily-rewards calendar as the save file keeps it — the
// claimed flag of every day and when the last reward was claimed. The calendar itself reads
// and writes it; the save file only carries it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/VEX_DailyRewardSaveableAttributes.h"
#include "platform/core/Reflection.h"

class VEX_DailyRewardsSaveableData {
 public:
  /// The text that means "never claimed": the earliest date-time in the clock's general
  /// date-and-time form, "01/01/0001 00:00:00".
  static std::string NeverClaimedText();

  /// Members `rewards`, `lastRewardClaimTime`, in this order.
  void WriteJson(PrettyJsonWriter& out) const;
  void ReadJson(const nlohmann::ordered_json& json);
  void Reflect(platform::FieldVisitor& v);

  bool operator==(const VEX_DailyRewardsSaveableData&) const = default;

  /// One entry per calendar day, in day order.
  std::vector<VEX_DailyRewardSaveableAttributes> rewards;
  /// Local date and time of the last claim ("MM/dd/yyyy HH:mm:ss").
  std::string lastRewardClaimTime = NeverClaimedText();
};
