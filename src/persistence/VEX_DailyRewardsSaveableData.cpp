// VEX_DailyRewardsSaveableData: the never-claimed text and the JSON form in the save file.
#include "persistence/VEX_DailyRewardsSaveableData.h"

#include "platform/services/DateTime.h"
#include "platform/services/Json.h"

std::string VEX_DailyRewardsSaveableData::NeverClaimedText() {
  // Every save of a record without a calendar prints a fresh one: its date is formatted once.
  static const std::string text = platform::DateTime::MinValue().ToText();
  return text;
}

void VEX_DailyRewardsSaveableData::WriteJson(PrettyJsonWriter& out) const {
  out.BeginObject();
  out.Key("rewards");
  out.BeginArray();
  for (const auto& day : rewards) day.WriteJson(out);
  out.EndArray();
  out.Key("lastRewardClaimTime");
  out.Value(lastRewardClaimTime);
  out.EndObject();
}

void VEX_DailyRewardsSaveableData::ReadJson(const nlohmann::ordered_json& json) {
  platform::Json::ReadMember(json, "rewards", rewards);
  platform::Json::ReadMember(json, "lastRewardClaimTime", lastRewardClaimTime);
}

void VEX_DailyRewardsSaveableData::Reflect(platform::FieldVisitor& v) {
  v("rewards", rewards);
  v("lastRewardClaimTime", lastRewardClaimTime);
}
