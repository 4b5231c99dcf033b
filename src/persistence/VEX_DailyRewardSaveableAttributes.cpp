// VEX_DailyRewardSaveableAttributes: its JSON form in the save file.
#include "persistence/VEX_DailyRewardSaveableAttributes.h"

#include "platform/services/Json.h"

// Converts one calendar day to and from JSON. Loading checks the digest against the record printed
// again, so changing a key or the order here makes existing saves fail that check and be reset.
void VEX_DailyRewardSaveableAttributes::WriteJson(PrettyJsonWriter& out) const {
  out.BeginObject();
  out.Key("name");
  out.Value(name);
  out.Key("isClaimed");
  out.Value(isClaimed);
  out.EndObject();
}

void VEX_DailyRewardSaveableAttributes::ReadJson(const nlohmann::ordered_json& json) {
  platform::Json::ReadMember(json, "name", name);
  platform::Json::ReadMember(json, "isClaimed", isClaimed);
}

void VEX_DailyRewardSaveableAttributes::Reflect(platform::FieldVisitor& v) {
  v("name", name);
  v("isClaimed", isClaimed);
}
