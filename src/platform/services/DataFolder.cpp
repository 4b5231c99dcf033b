// DataFolder: POSIX file operations with explicit syncs for the atomic write.
#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/CallbackWorker.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// Closes on scope exit; a failed close on a written file is checked by the writer itself.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Makes a rename or unlink in `folder` durable.
bool SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  return ::fsync(fd.Get()) == 0;
}

bool MakeFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder.parent_path(), ec);
  // The leaf is private to the player; an existing one (made by another process) is fine.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (!fs::is_directory(folder, ec)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// Temporaries are ".<name>.<6 random characters>.tmp", beside the file they replace.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kRandomPart = 6;

/// Background writes queued at most before the next one waits for them.
constexpr size_t kMostQueuedWrites = 16;

bool WriteAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.parent_path();
  // Beside the target, so the rename stays inside one file system, and under a name of its
  // own (created exclusively, mode 0600), so two writers never write into one temporary.
  std::string temporary =
      (folder / ("." + path.filename().string() + "." + std::string(kRandomPart, 'X'))).string() +
      std::string(kTemporarySuffix);
  bool created = false;
  auto fail = [&](const char* step) {
    const int error = errno;
    if (created) ::unlink(temporary.c_str());
    Log::Error("Data folder: cannot write ", path.string(), " (", step, "): ", ErrorText(error));
    return false;
  };

  FileDescriptor fd(
      ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
  if (fd.Get() < 0) return fail("open");
  created = true;
  if (!WriteAll(fd.Get(), bytes)) return fail("write");
  if (::fsync(fd.Get()) != 0) return fail("fsync");
  if (::close(fd.Release()) != 0) return fail("close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename");
  created = false;
  if (!SyncFolder(folder)) {
    // The new content is in place; only its survival of a power cut is in doubt.
    Log::Warning("Data folder: cannot sync ", folder.string(), ": ", ErrorText(errno));
  }
  return true;
}
bool AppendToFile(const fs::path& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (fd.Get() < 0 || !WriteAll(fd.Get(), bytes)) {
    Log::Error("Data folder: cannot append to ", path.string(), ": ", ErrorText(errno));
    return false;
  }
  return true;
}

// Also matches the fixed ".<name>.tmp" of older builds.
bool IsTemporaryName(std::string_view file) {
  return file.size() > 1 + kTemporarySuffix.size() && file[0] == '.' &&
         file.ends_with(kTemporarySuffix);
}

}  // namespace

fs::path DataFolder::DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "stuntdrive";
  const char* home = std::getenv("HOME");
  std::string homeText = home != nullptr ? home : "";
  if (homeText.empty()) {
    // No HOME (a service account, a bare CI shell): the password database knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr)
      homeText = found->pw_dir;
  }
  if (homeText.empty()) homeText = ".";
  return fs::path(homeText) / ".local" / "share" / "stuntdrive";
}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  fs::path absolute = fs::absolute(root_, ec);
  if (!ec) root_ = absolute.lexically_normal();
}

DataFolder::~DataFolder() {
  // A forked child must not wait for its parent's writer thread.
  if (writes_ && !HasOwnWrites()) (void)writes_.release();
}

bool DataFolder::EnsureExists() const {
  if (!MakeFolder(root_)) {
    Log::Error("Data folder: cannot create ", root_.string(), ": ", ErrorText(errno));
    return false;
  }
  if (::access(root_.c_str(), R_OK | W_OK | X_OK) != 0) {
    Log::Error("Data folder: cannot use ", root_.string(), ": ", ErrorText(errno));
    return false;
  }
  return true;
}

void DataFolder::MakePrivate() const {
  struct stat info {};
  if (::stat(root_.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return;
  if (info.st_uid != ::geteuid() || (info.st_mode & S_ISVTX) != 0) {
    Log::Warning("Data folder: ", root_.string(), " is shared with other users (mode ",
                 info.st_mode & 07777, "); leaving its mode as it is");
    return;
  }
  if (::chmod(root_.c_str(), 0700) != 0) {
    Log::Warning("Data folder: cannot make ", root_.string(), " private: ", ErrorText(errno));
  }
}

void DataFolder::StopWriting(std::string reason) {
  Log::Warning("Data folder ", root_.string(), ": not writing anything (", reason, ")");
  readOnlyReason_ = std::move(reason);
}

void DataFolder::KeepUnchanged(std::string_view name, std::string reason) {
  Log::Warning("Data folder: keeping ", name, " as it is (", reason, ")");
  kept_.insert_or_assign(std::string(name), std::move(reason));
}

bool DataFolder::Writable(std::string_view name) const {
  if (!readOnlyReason_.empty()) {
    Log::Warning("Data folder: not writing ", name, " (", readOnlyReason_, ")");
    return false;
  }
  const auto kept = kept_.find(name);
  if (kept != kept_.end()) {
    Log::Warning("Data folder: not writing ", name, " (", kept->second, ")");
    return false;
  }
  return true;
}

void DataFolder::RemoveLeftoverTemporaries() const {
  // The temporaries of this folder's own queued writes look the same.
  WaitForWrites();
  std::error_code ec;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!IsTemporaryName(file) || !it->is_regular_file(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) {
      Log::Info("Data folder: removed ", file, ", left by a write that was cut short");
    }
  }
}

std::optional<fs::path> DataFolder::PathOf(std::string_view name) const {
  const fs::path relative = fs::path(std::string(name)).lexically_normal();
  bool refused = name.empty() || name.find('\0') != std::string_view::npos ||
                 relative.is_absolute() || relative.has_root_name() ||
                 relative.has_root_directory() || !relative.has_filename() || relative == ".";
  for (const fs::path& part : relative) {
    if (part == "..") refused = true;
  }
  if (refused) {
    Log::Error("Data folder: refusing the name \"", name, "\", which is not inside the folder");
    return std::nullopt;
  }
  return root_ / relative;
}

std::optional<fs::path> DataFolder::PathForWriting(std::string_view name) const {
  std::optional<fs::path> path = PathOf(name);
  if (!path || !EnsureExists()) return std::nullopt;
  const fs::path folder = path->parent_path();
  if (folder != root_ && !MakeFolder(folder)) {
    Log::Error("Data folder: cannot create ", folder.string(), ": ", ErrorText(errno));
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  WaitForWritesTo(name);
  const std::optional<fs::path> path = PathOf(name);
  if (!path) return std::nullopt;
  FileDescriptor fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno != ENOENT)
      Log::Error("Data folder: cannot read ", path->string(), ": ", ErrorText(errno));
    return std::nullopt;
  }
  std::string bytes;
  struct stat info {};
  if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      Log::Error("Data folder: cannot read ", path->string(), ": ", ErrorText(errno));
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(count));
  }
  return bytes;
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) const {
  WaitForWritesTo(name);
  if (!Writable(name)) return false;
  const std::optional<fs::path> path = PathForWriting(name);
  return path && WriteAtomically(*path, bytes);
}

/// The writer thread and the names it has yet to write. Created on the first background write.
struct DataFolder::BackgroundWrites {
  std::mutex mutex;
  /// Full paths with a write queued or running, and how many.
  std::map<std::string, int, std::less<>> queued;
  // Last, so it is stopped (its queue written out) before the names go.
  CallbackWorker worker;
};

void DataFolder::WriteInBackground(std::vector<std::string> names,
                                   std::function<std::string()> bytes) const {
  // Only what needs no disk here (the folder and its sub-folders are made by the writer):
  // each look at the disk costs the frame as much as a small save's encoding.
  std::vector<std::string> writable;
  writable.reserve(names.size());
  for (std::string& name : names) {
    if (Writable(name)) writable.push_back(std::move(name));
  }
  Queue(std::move(writable),
        [this, bytes = std::move(bytes)](const std::vector<std::string>& files) {
          const std::string content = bytes();
          for (const std::string& name : files) {
            if (const std::optional<fs::path> path = PathForWriting(name))
              WriteAtomically(*path, content);
          }
        });
}

void DataFolder::AppendInBackground(std::string name, std::string bytes) const {
  Queue({std::move(name)}, [this, bytes = std::move(bytes)](const std::vector<std::string>& files) {
    if (const std::optional<fs::path> path = PathForWriting(files.front()))
      AppendToFile(*path, bytes);
  });
}

void DataFolder::Queue(std::vector<std::string> names,
                       std::function<void(const std::vector<std::string>&)> work) const {
  std::vector<std::string> full;  // the paths the writer has yet to touch
  std::vector<std::string> files;
  for (std::string& name : names) {
    if (std::optional<fs::path> path = PathOf(name)) {
      full.push_back(path->string());
      files.push_back(std::move(name));
    }
  }
  if (files.empty()) return;
  BackgroundWrites& writes = Writes();
  // A game that saves faster than the disk keeps a few saves in hand, not all of them.
  if (writes.worker.pending() >= kMostQueuedWrites) writes.worker.WaitIdle();
  {
    std::lock_guard lock(writes.mutex);
    for (const std::string& path : full) ++writes.queued[path];
  }
  writes.worker.Post(
      [&writes, files = std::move(files), full = std::move(full), work = std::move(work)] {
        work(files);
        std::lock_guard lock(writes.mutex);
        for (const std::string& path : full) {
          const auto it = writes.queued.find(path);
          if (it != writes.queued.end() && --it->second == 0) writes.queued.erase(it);
        }
      });
}

void DataFolder::WaitForWrites() const {
  if (HasOwnWrites()) writes_->worker.WaitIdle();
}

void DataFolder::WaitForWritesTo(std::string_view name) const {
  if (!HasOwnWrites()) return;
  const std::optional<fs::path> path = PathOf(name);
  if (!path) return;
  bool queued = false;
  {
    std::lock_guard lock(writes_->mutex);
    queued = writes_->queued.contains(path->string());
  }
  if (queued) writes_->worker.WaitIdle();
}

bool DataFolder::HasOwnWrites() const {
  return writes_ && writesProcess_ == ::getpid();
}

DataFolder::BackgroundWrites& DataFolder::Writes() const {
  if (writes_ && !HasOwnWrites()) {
    // Forked: the parent's thread is not in this process, and its queue is the parent's to
    // write. The writer is left as it is; stopping it would wait for that thread.
    (void)writes_.release();
  }
  if (!writes_) {
    writes_ = std::make_unique<BackgroundWrites>();
    writesProcess_ = ::getpid();
  }
  return *writes_;
}

bool DataFolder::Append(std::string_view name, std::string_view bytes) const {
  WaitForWritesTo(name);
  const std::optional<fs::path> path = PathForWriting(name);
  return path && AppendToFile(*path, bytes);
}

bool DataFolder::Delete(std::string_view name) const {
  WaitForWritesTo(name);
  const std::optional<fs::path> path = PathOf(name);
  if (!path || !Writable(name)) return false;
  if (::unlink(path->c_str()) != 0) {
    if (errno != ENOENT)
      Log::Error("Data folder: cannot delete ", path->string(), ": ", ErrorText(errno));
    return false;
  }
  SyncFolder(path->parent_path());
  return true;
}

bool DataFolder::Exists(std::string_view name) const {
  WaitForWritesTo(name);
  const std::optional<fs::path> path = PathOf(name);
  if (!path) return false;
  struct stat info {};
  return ::stat(path->c_str(), &info) == 0;
}

DataFolder::FileState DataFolder::State(std::string_view name) const {
  WaitForWritesTo(name);
  const std::optional<fs::path> path = PathOf(name);
  if (!path) return FileState::Unreachable;
  struct stat info {};
  if (::stat(path->c_str(), &info) == 0) return FileState::Present;
  if (errno == ENOENT) {
    // A missing root is a first run; a root that exists but cannot be searched is not.
    if (::stat(root_.c_str(), &info) != 0 && errno == ENOENT) return FileState::Missing;
    if (::access(root_.c_str(), X_OK) == 0) return FileState::Missing;
  }
  Log::Error("Data folder: cannot look for ", path->string(), ": ", ErrorText(errno));
  return FileState::Unreachable;
}

}  // namespace platform
