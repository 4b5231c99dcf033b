// VEX_DailyRewardSaveableAttributes: its JSON form in the save file.
#include "persistence/VEX_DailyRewardSaveableAttributes.h"

#include "platform/services/Json.h"

nlohmann::ordered_json VEX_DailyRewardSaveableAttributes::ToJson() const {
  nlohmann::ordered_json json;
  json["name"] = name;
  json["isClaimed"] = isClaimed;
  return json;
}

void VEX_DailyRewardSaveableAttributes::ReadJson(const nlohmann::ordered_json& json) {
  platform::Json::ReadMember(json, "name", name);
  platform::Json::ReadMember(json, "isClaimed", isClaimed);
}

void VEX_DailyRewardSaveableAttributes::Reflect(platform::FieldVisitor& v) {
  v("name", name);
  v("isClaimed", isClaimed);
}
