// SaveData: the player record that outlives the process — mode, level counters, coins, the
// daily-rewards calendar, the settings, the magnet flag and the car list. One live record per
// process, in `Instance`; every change to it is followed at once by VEX_SaveLoad::SaveProgress.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/PlayerStats.h"
#include "persistence/VEX_DailyRewardsSaveableData.h"

class SaveData {
 public:
  using PlayerList = std::vector<PlayerStats>;

  /// The live record; null until the first screen runs the start-up pattern. Replaced only by
  /// the start-up pattern and by the reset after a failed digest check; a fresh process (see
  /// platform::ProcessStatics) has none.
  static std::unique_ptr<SaveData> Instance;
  /// The live record's mode; a fresh record's mode (career) while no record is live.
  static int LiveModeNo();

  /// A fresh record: mode 1, every level counter 1, no coins, no calendar, every setting on,
  /// no magnet, no cars.
  SaveData() = default;
  /// Every field but the digest, in declaration order. The calendar and the car list are
  /// taken as they are, shared with whoever else holds them; a null car list becomes empty.
  SaveData(int32_t modeNo, int32_t easyLevel, int32_t timeLevel, int32_t multiplayerLevel,
           int32_t coins, std::shared_ptr<VEX_DailyRewardsSaveableData> dailyRewards, bool music,
           bool sound, bool rightControls, bool vibration, bool reverseCam, bool magnet,
           std::shared_ptr<PlayerList> players);

  /// Every field under its own name, in declaration order, `hashOfSaveData` last. An absent
  /// calendar is written as a fresh one, an absent digest as "".
  nlohmann::ordered_json ToJson() const;
  /// The same, pretty-printed (Json::Pretty of ToJson()): the save file's text.
  std::string PrettyJson() const;
  /// Overwrites the fields whose members are present and of the right type; other fields keep
  /// their values and unknown members are ignored.
  void ReadJson(const nlohmann::ordered_json& json);

  /// Brings every value into its range (a re-signed file can hold anything): coins 0 and up,
  /// a known mode, level counters 1 to kMaxLevelCounter, at most kMaxCars cars with video
  /// counts of 0 and up. Each change is logged as a warning; true when anything changed.
  bool ClampToRange();
  /// Far beyond any mode's levels; keeps a counter's rise after a win from overflowing.
  static constexpr int32_t kMaxLevelCounter = 10000;
  /// Far beyond any car catalogue.
  static constexpr size_t kMaxCars = 1000;

  /// Pays `amount` coins (a negative amount takes them) into `Coins`, held to 0 .. INT32_MAX so
  /// no grant can wrap the balance round. The one way the game adds coins; save afterwards.
  void AddCoins(int32_t amount);
  /// a + b held to the range of a 32-bit count, for amounts summed before they are paid.
  static int32_t SaturatingAdd(int32_t a, int32_t b);

  /// Mode last chosen: 1 career, 2 mega ramp, 3 free mode, 4 death race, 5 multiplayer race.
  int32_t ModeNo = 1;
  /// Highest unlocked level (1-based) of career, mega ramp and multiplayer race.
  int32_t EasyLevel = 1;
  int32_t TimeLevel = 1;
  int32_t MultiplayerLevel = 1;
  /// The coin balance; the only one.
  int32_t Coins = 0;
  /// The daily-rewards calendar; null until the calendar first stores itself.
  std::shared_ptr<VEX_DailyRewardsSaveableData> dailyRewardsData;
  bool musicOn = true;
  bool soundOn = true;
  bool rightControl = true;
  bool vibrationOn = true;
  bool ReverseCam = true;
  /// The coin magnet pickup is active.
  bool Magnet = false;
  /// One entry per catalogue car, in catalogue order (see PlayerDataHandler). Never null.
  std::shared_ptr<PlayerList> Players = std::make_shared<PlayerList>();
  /// Lowercase hex SHA-256 of the record's own serialised form with this member empty.
  std::string hashOfSaveData;
};
