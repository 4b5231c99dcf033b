// PlayerStats: its JSON form in the save file.
#include "persistence/PlayerStats.h"

#include "platform/services/Json.h"

// Moves one saved car to and from the save file's JSON and shows the same three fields to a
// reflection visitor; writer and reader must spell each member alike, or a saved value would not
// come back.
void PlayerStats::WriteJson(PrettyJsonWriter& out) const {
  out.BeginObject();
  out.Key("Name");
  out.Value(Name);
  out.Key("Lock");
  out.Value(Lock);
  out.Key("WatchVideoCount");
  out.Value(WatchVideoCount);
  out.EndObject();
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
