// Save cost: a full atomic save of a ~2 KB record (serialise, SHA-256, serialise again with
// the digest, atomic write with both syncs) against the bare minimum a durable replace needs
// (write, fsync, rename) of the same bytes. The goal is at most 1.2x.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/DataFolder.h"
#include "platform/services/Json.h"
#include "platform/services/Sha256.h"

namespace {

using nlohmann::ordered_json;
using platform::DataFolder;
using platform::Json;
using platform::Sha256;

// Shaped like the player record: counters, settings, a reward calendar and a car list.
ordered_json MakeRecord() {
  ordered_json record;
  record["ModeNo"] = 1;
  record["EasyLevel"] = 12;
  record["TimeLevel"] = 7;
  record["MultiplayerLevel"] = 3;
  record["Coins"] = 15400;
  ordered_json rewards = ordered_json::array();
  for (int day = 1; day <= 7; ++day) {
    rewards.push_back({{"name", "Day " + std::to_string(day)}, {"isClaimed", day < 4}});
  }
  record["dailyRewardsData"] = {{"rewards", rewards},
                                {"lastRewardClaimTime", "03/15/2024 18:30:00"}};
  for (const char* setting : {"musicOn", "soundOn", "rightControl", "vibrationOn", "ReverseCam"})
    record[setting] = true;
  record["Magnet"] = false;
  ordered_json players = ordered_json::array();
  for (int car = 0; car < 9; ++car) {
    players.push_back(
        {{"Name", "Car " + std::to_string(car)}, {"Lock", car > 2}, {"WatchVideoCount", car % 4}});
  }
  record["Players"] = players;
  record["hashOfSaveData"] = "";
  return record;
}

struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// What a save does: the digest covers the record with an empty digest member.
std::string SaveText(ordered_json& record, int coins) {
  record["Coins"] = coins;
  record["hashOfSaveData"] = "";
  const std::string digest = Sha256::HexOf(Json::Pretty(record));
  record["hashOfSaveData"] = digest;
  return Json::Pretty(record);
}

// The bare replace; with `syncFolder` also the folder sync that makes the rename itself
// survive a power cut, which the atomic save does and the bare form leaves out.
void BareReplace(const std::filesystem::path& folder, const std::string& bytes,
                 bool syncFolder = false) {
  const std::string temporary = (folder / "bare.tmp").string();
  const std::string target = (folder / "bare.json").string();
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0)
    std::abort();
  if (syncFolder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) std::abort();
  }
}

void BM_SerialiseAndHash(benchmark::State& state) {
  ordered_json record = MakeRecord();
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SaveText(record, ++coins));
  state.counters["bytes"] = static_cast<double>(SaveText(record, coins).size());
}
BENCHMARK(BM_SerialiseAndHash);

void BM_AtomicSave(benchmark::State& state) {
  Folder folder;
  const DataFolder data(folder.path);
  ordered_json record = MakeRecord();
  int coins = 0;
  for (auto _ : state) {
    if (!data.Write("SavedGame.json", SaveText(record, ++coins))) std::abort();
  }
}
BENCHMARK(BM_AtomicSave)->UseRealTime();

void BM_BareWriteFsyncRename(benchmark::State& state) {
  Folder folder;
  ordered_json record = MakeRecord();
  const std::string bytes = SaveText(record, 1);
  for (auto _ : state) BareReplace(folder.path, bytes);
}
BENCHMARK(BM_BareWriteFsyncRename)->UseRealTime();

void BM_BareWriteFsyncRenameFsyncFolder(benchmark::State& state) {
  Folder folder;
  ordered_json record = MakeRecord();
  const std::string bytes = SaveText(record, 1);
  for (auto _ : state) BareReplace(folder.path, bytes, true);
}
BENCHMARK(BM_BareWriteFsyncRenameFsyncFolder)->UseRealTime();

// All three, interleaved so the disk's mood affects them alike: "ratio" is the atomic save
// over the bare replace, "ratioSameSyncs" over the bare replace with the folder sync too.
void BM_AtomicSaveOverBare(benchmark::State& state) {
  Folder folder;
  const DataFolder data(folder.path);
  ordered_json record = MakeRecord();
  const std::string bytes = SaveText(record, 1);
  std::chrono::steady_clock::duration atomic{}, bare{}, bareSynced{};
  int coins = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!data.Write("SavedGame.json", SaveText(record, ++coins))) std::abort();
    const auto t1 = std::chrono::steady_clock::now();
    BareReplace(folder.path, bytes);
    const auto t2 = std::chrono::steady_clock::now();
    BareReplace(folder.path, bytes, true);
    const auto t3 = std::chrono::steady_clock::now();
    atomic += t1 - t0;
    bare += t2 - t1;
    bareSynced += t3 - t2;
  }
  auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
  state.counters["ratio"] = seconds(atomic) / seconds(bare);
  state.counters["ratioSameSyncs"] = seconds(atomic) / seconds(bareSynced);
}
BENCHMARK(BM_AtomicSaveOverBare)->UseRealTime();

}  // namespace
