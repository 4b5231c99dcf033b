// JsonFile: whole-file read, then a parse that reports failure as a discarded value; parsed
// files are kept per path and stamped with the file's size and modification time.
#include "platform/core/JsonFile.h"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/core/FileBytes.h"
#include "platform/core/FileStamp.h"
#include "platform/core/JsonReader.h"

namespace platform {
namespace {

struct Parsed {
  FileStamp stamp;
  std::shared_ptr<const nlohmann::json> doc;
};

struct Cache {
  std::mutex mutex;  // scenes load on a worker thread
  std::map<std::string, Parsed, std::less<>> files;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::optional<nlohmann::json> JsonFile::Parse(const std::string& path) {
  std::string text;
  if (!ReadFileBytes(path, text)) {
    // A file that opens but cannot be read whole is bad content, not a missing file.
    if (!std::ifstream(path, std::ios::binary)) return std::nullopt;
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  if (std::optional<nlohmann::json> quick = JsonReader::Read(text)) return quick;
  return nlohmann::json::parse(text, nullptr, false);
}

std::shared_ptr<const nlohmann::json> JsonFile::Shared(const std::string& path) {
  const std::optional<FileStamp> stamp = FileStamp::Of(path);
  Cache& cache = TheCache();
  if (stamp) {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.files.find(path);
    if (it != cache.files.end() && it->second.stamp == *stamp) return it->second.doc;
  }
  std::optional<nlohmann::json> parsed = Parse(path);
  if (!parsed) return nullptr;
  auto doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
  if (stamp) {
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.files[path] = Parsed{*stamp, doc};
  }
  return doc;
}

std::optional<nlohmann::json> JsonFile::Read(const std::string& path) {
  std::shared_ptr<const nlohmann::json> doc = Shared(path);
  if (!doc) return std::nullopt;
  return *doc;
}

}  // namespace platform
