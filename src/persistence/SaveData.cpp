// SaveData: the live record's process reset and the record's JSON form.
#include "persistence/SaveData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/ModeNo.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/services/Json.h"

// Holds the process's live record and turns records into save text and back. PrettyJson writes the
// members one after another, ToJson parses that text, and ReadJson lays the parsed members over
// the values already held, so whatever is absent keeps its value. ReadJson itself checks no
// ranges; ClampToRange does, so it belongs after a read. The coin helpers add in 64 bits and clamp
// before narrowing.
std::unique_ptr<SaveData> SaveData::Instance;

namespace {
/// Room for the text of a record without cars, and for each car's.
constexpr size_t kSaveTextReserve = 640;
constexpr size_t kSaveCarTextReserve = 96;
// A fresh process has no live record until its first screen loads the save file.
const bool g_saveDataRegistered =
    platform::ProcessStatics::Register("SaveData", [] { SaveData::Instance.reset(); });
}  // namespace

int SaveData::LiveModeNo() {
  return Instance ? Instance->ModeNo : kCareer;
}

SaveData::SaveData(int32_t modeNo, int32_t easyLevel, int32_t timeLevel, int32_t multiplayerLevel,
                   int32_t coins, std::shared_ptr<VEX_DailyRewardsSaveableData> dailyRewards,
                   bool music, bool sound, bool rightControls, bool vibration, bool reverseCam,
                   bool magnet, std::shared_ptr<PlayerList> players)
    : ModeNo(modeNo),
      EasyLevel(easyLevel),
      TimeLevel(timeLevel),
      MultiplayerLevel(multiplayerLevel),
      Coins(coins),
      dailyRewardsData(std::move(dailyRewards)),
      musicOn(music),
      soundOn(sound),
      rightControl(rightControls),
      vibrationOn(vibration),
      ReverseCam(reverseCam),
      Magnet(magnet),
      Players(players ? std::move(players) : std::make_shared<PlayerList>()) {}

// Parses the printed text instead of building a tree from the fields, so the member list is kept
// in PrettyJson alone. Text that fails to parse gives an empty object.
nlohmann::ordered_json SaveData::ToJson() const {
  return platform::Json::Parse(PrettyJson()).value_or(nlohmann::ordered_json::object());
}

// The names and the order of these calls are the file format, and the digest is taken over this
// form, so renaming or moving a member changes the digest too.
std::string SaveData::PrettyJson() const {
  std::string text;
  // Only an estimate to spare regrowth: ten cars reserve 640 + 10 * 96 = 1600 characters, and a
  // longer record still grows past it.
  text.reserve(kSaveTextReserve + (Players ? Players->size() * kSaveCarTextReserve : 0));
  PrettyJsonWriter out(text);
  out.BeginObject();
  const std::pair<const char*, int32_t> counters[] = {{"ModeNo", ModeNo},
                                                      {"EasyLevel", EasyLevel},
                                                      {"TimeLevel", TimeLevel},
                                                      {"MultiplayerLevel", MultiplayerLevel},
                                                      {"Coins", Coins}};
  for (const auto& [name, value] : counters) {
    out.Key(name);
    out.Value(value);
  }
  out.Key("dailyRewardsData");
  if (dailyRewardsData) {
    dailyRewardsData->WriteJson(out);
  } else {
    // A temporary supplies the fresh calendar; the record's own pointer stays null, so printing
    // does not change the record.
    VEX_DailyRewardsSaveableData().WriteJson(out);
  }
  const std::pair<const char*, bool> settings[] = {
      {"musicOn", musicOn},         {"soundOn", soundOn},       {"rightControl", rightControl},
      {"vibrationOn", vibrationOn}, {"ReverseCam", ReverseCam}, {"Magnet", Magnet}};
  for (const auto& [name, value] : settings) {
    out.Key(name);
    out.Value(value);
  }
  out.Key("Players");
  out.BeginArray();
  // The brackets are written outside this check, so a null list prints as an empty array.
  if (Players) {
    for (const PlayerStats& car : *Players) car.WriteJson(out);
  }
  out.EndArray();
  out.Key("hashOfSaveData");
  out.Value(hashOfSaveData);
  out.EndObject();
  return text;
}

void SaveData::ReadJson(const nlohmann::ordered_json& json) {
  using platform::Json;
  Json::ReadMember(json, "ModeNo", ModeNo);
  Json::ReadMember(json, "EasyLevel", EasyLevel);
  Json::ReadMember(json, "TimeLevel", TimeLevel);
  Json::ReadMember(json, "MultiplayerLevel", MultiplayerLevel);
  Json::ReadMember(json, "Coins", Coins);
  if (json.is_object()) {
    const auto calendar = json.find("dailyRewardsData");
    if (calendar != json.end() && calendar->is_object()) {
      // Created only once the file holds a calendar object, so a missing or null member leaves a
      // null pointer null. An existing calendar is filled in place, which everyone sharing it
      // sees.
      if (!dailyRewardsData) dailyRewardsData = std::make_shared<VEX_DailyRewardsSaveableData>();
      dailyRewardsData->ReadJson(*calendar);
    } else if (calendar != json.end() && !calendar->is_null()) {
      platform::Log::Warning("JSON member \"dailyRewardsData\" has the wrong type (",
                             calendar->type_name(), "); keeping its value");
    }
  }
  Json::ReadMember(json, "musicOn", musicOn);
  Json::ReadMember(json, "soundOn", soundOn);
  Json::ReadMember(json, "rightControl", rightControl);
  Json::ReadMember(json, "vibrationOn", vibrationOn);
  Json::ReadMember(json, "ReverseCam", ReverseCam);
  Json::ReadMember(json, "Magnet", Magnet);
  // The next read goes through the pointer, so a list must exist first.
  if (!Players) Players = std::make_shared<PlayerList>();
  Json::ReadMember(json, "Players", *Players);
  Json::ReadMember(json, "hashOfSaveData", hashOfSaveData);
}

void SaveData::AddCoins(int32_t amount) {
  // Widened before adding, so the sum cannot overflow: 2147483600 + 100 is held to 2147483647, and
  // 50 coins less 80 end at 0.
  const int64_t sum = int64_t{Coins} + amount;
  Coins = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// Unlike AddCoins, this keeps negative sums: -30 + 10 stays -20.
int32_t SaveData::SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool SaveData::ClampToRange() {
  bool changed = false;
  // The replacement is passed apart from the bounds because an unknown mode falls back to career
  // and not to the nearer bound. Values in range return early, whatever replacement was passed.
  auto clamp = [&changed](const char* name, int32_t& value, int32_t lowest, int32_t highest,
                          int32_t replacement) {
    if (value >= lowest && value <= highest) return;
    platform::Log::Warning("Save file value out of range: ", name, " ", value, ", using ",
                           replacement);
    value = replacement;
    changed = true;
  };
  const int32_t most = std::numeric_limits<int32_t>::max();
  // A mode the game does not know has no nearest one: back to the first.
  clamp("ModeNo", ModeNo, kCareer, kMultiplayer, kCareer);
  // The replacement is the bound that was crossed: 0 becomes 1, and 12000 becomes 10000.
  clamp("EasyLevel", EasyLevel, 1, kMaxLevelCounter, EasyLevel < 1 ? 1 : kMaxLevelCounter);
  clamp("TimeLevel", TimeLevel, 1, kMaxLevelCounter, TimeLevel < 1 ? 1 : kMaxLevelCounter);
  clamp("MultiplayerLevel", MultiplayerLevel, 1, kMaxLevelCounter,
        MultiplayerLevel < 1 ? 1 : kMaxLevelCounter);
  // The upper bound is the type's own maximum, so only a negative balance is replaced.
  clamp("Coins", Coins, 0, most, 0);
  if (Players && Players->size() > kMaxCars) {
    platform::Log::Warning("Save file value out of range: ", Players->size(), " cars, keeping ",
                           kMaxCars);
    // Drops the entries at the end of the list, before the loop below, so that only the cars kept
    // are checked.
    Players->resize(kMaxCars);
    changed = true;
  }
  if (Players) {
    for (PlayerStats& car : *Players) clamp("WatchVideoCount", car.WatchVideoCount, 0, most, 0);
  }
  return changed;
}
