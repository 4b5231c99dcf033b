// PlayerStats: its JSON form in the save file.
#include "persistence/PlayerStats.h"

#include "platform/services/Json.h"

nlohmann::ordered_json PlayerStats::ToJson() const {
  nlohmann::ordered_json json;
  json["Name"] = Name;
  json["Lock"] = Lock;
  json["WatchVideoCount"] = WatchVideoCount;
  return json;
}

void PlayerStats::ReadJson(const nlohmann::ordered_json& json) {
  platform::Json::ReadMember(json, "Name", Name);
  platform::Json::ReadMember(json, "Lock", Lock);
  platform::Json::ReadMember(json, "WatchVideoCount", WatchVideoCount);
}

void PlayerStats::Reflect(platform::FieldVisitor& v) {
  v("Name", Name);
  v("Lock", Lock);
  v("WatchVideoCount", WatchVideoCount);
}
