// VEX_DailyRewardsSaveableData: the never-claimed text and the JSON form in the save file.
#include "persistence/VEX_DailyRewardsSaveableData.h"

#include "platform/services/DateTime.h"
#include "platform/services/Json.h"

std::string VEX_DailyRewardsSaveableData::NeverClaimedText() {
  // Every save of a record without a calendar prints a fresh one: its date is formatted once.
  static const std::string text = platform::DateTime::MinValue().ToText();
  return text;
}

nlohmann::ordered_json VEX_DailyRewardsSaveableData::ToJson() const {
  nlohmann::ordered_json json;
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (const auto& day : rewards) days.push_back(day.ToJson());
  json["rewards"] = std::move(days);
  json["lastRewardClaimTime"] = lastRewardClaimTime;
  return json;
}

void VEX_DailyRewardsSaveableData::ReadJson(const nlohmann::ordered_json& json) {
  platform::Json::ReadMember(json, "rewards", rewards);
  platform::Json::ReadMember(json, "lastRewardClaimTime", lastRewardClaimTime);
}

void VEX_DailyRewardsSaveableData::Reflect(platform::FieldVisitor& v) {
  v("rewards", rewards);
  v("lastRewardClaimTime", lastRewardClaimTime);
}
