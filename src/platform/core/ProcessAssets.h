// ProcessAssets<T>: assets built from content files (decoded clips, built models, images)
// kept for the whole process, so that each new world (each test, each scene change of a fresh
// world) finds them built. An asset is stamped with its file's size and modification time and
// built again when the file changes. Kept assets are immutable and shared; a world's registry
// holds the ones it uses. Assets no world holds are dropped, least recently used first, when
// the kept bytes pass the budget. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/FileStamp.h"

namespace platform {

template <class T>
class ProcessAssets {
 public:
  /// Decoded music runs to tens of megabytes; headless runs keep only encoded clips and meshes.
  static constexpr std::size_t kDefaultBudget = std::size_t(256) << 20;
  /// Builds the asset from the file, or returns null when the file is not a good one (the
  /// builder logs why; a bad file is not kept, so it is read again next time).
  using Build = std::function<std::shared_ptr<T>(const std::string& path)>;

  /// The kept asset of `path` when its stamp is current, else the one `build` makes. Null when
  /// the file does not exist or `build` refuses it.
  static std::shared_ptr<T> Get(const std::string& path, const Build& build) {
    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    if (!stamp) return nullptr;
    State& s = TheState();
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      auto it = s.kept.find(path);
      if (it != s.kept.end() && it->second.stamp == *stamp) {
        it->second.used = ++s.clock;
        return it->second.asset;
      }
    }
    std::shared_ptr<T> built = build(path);  // outside the lock: decoding takes a while
    if (!built) return nullptr;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.kept[path] = Entry{*stamp, built, ++s.clock};
    Trim(s);
    return built;
  }

  /// Bytes that assets no world holds may take before the oldest are dropped.
  static void SetBudget(std::size_t bytes) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.budget = bytes;
    Trim(s);
  }
  /// How many assets are kept (held by a world or not).
  static std::size_t size() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.kept.size();
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<T> asset;
    uint64_t used = 0;
  };
  struct State {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> kept;
    uint64_t clock = 0;
    std::size_t budget = kDefaultBudget;
  };
  static State& TheState() {
    static State state;
    return state;
  }
  /// Drops unheld assets, oldest first, while the kept bytes pass the budget. Held assets stay
  /// (dropping them would free nothing) but count towards the total. T gives memoryBytes().
  static void Trim(State& s) {
    std::size_t total = 0;
    for (const auto& [path, e] : s.kept) total += e.asset->memoryBytes();
    while (total > s.budget) {
      auto oldest = s.kept.end();
      for (auto it = s.kept.begin(); it != s.kept.end(); ++it) {
        if (it->second.asset.use_count() == 1 &&
            (oldest == s.kept.end() || it->second.used < oldest->second.used)) {
          oldest = it;
        }
      }
      if (oldest == s.kept.end()) return;
      total -= oldest->second.asset->memoryBytes();
      s.kept.erase(oldest);
    }
  }
};

}  // namespace platform
