// DataFolder: the game's private per-user folder (save file, preference store, analytics) with
// whole-file reads and atomic whole-file writes that a crash or power cut cannot tear.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Every name is relative to the root and may hold sub-folders ("replays/1.json"); a name that
/// is empty, absolute or climbs out with ".." is refused with a log line. Operations report
/// failures with a log line and a false or empty result; nothing throws. The root is created
/// (mode 0700) by the first operation that writes; files are created 0600.
///
/// A folder can be told to stop writing (a second copy of the game on it, see DataFolderLock)
/// or to keep one file as it is (a save that cannot be read): writes there are then refused
/// with a log line, and reads go on.
///
/// A write from the game's frame goes to the folder's writer thread (`WriteInBackground`), so
/// the frame never waits for the disk. An operation on a name with a write queued first waits
/// for the queued writes: a read after a background write sees the new content, as if it had
/// been written at once.
class DataFolder {
 public:
  /// What a look at one name found.
  enum class FileState { Missing, Present, Unreachable };

  /// `$XDG_DATA_HOME/stuntdrive` when XDG_DATA_HOME is an absolute path, otherwise
  /// `~/.local/share/stuntdrive`.
  static std::filesystem::path DefaultRoot();

  /// A folder at `root` (the `--data-dir` option and tests give their own); made absolute
  /// against the working directory now, so a later change of directory does not move it.
  explicit DataFolder(std::filesystem::path root = DefaultRoot());
  /// Waits for the queued writes.
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  /// Creates the root if it is missing; false (logged) if it cannot be created or is not a
  /// folder that can be used.
  bool EnsureExists() const;
  /// Takes group and other access away from an existing root the player owns (one given with
  /// --data-dir, say). A shared folder (sticky, like /tmp) or another user's is left alone,
  /// with a warning.
  void MakePrivate() const;
  /// The full path of `name`, or no value (logged) for a name that would leave the folder.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  /// The whole file; no value when it does not exist (silently) or cannot be read (logged).
  std::optional<std::string> Read(std::string_view name) const;
  /// Replaces the file with `bytes` atomically: a temporary file beside it is written and
  /// synced, renamed over the old one, and the folder is synced, so a reader (or the next
  /// start after a crash) sees the old content or the new, never a mix or an empty file.
  /// One writer per name at a time.
  bool Write(std::string_view name, std::string_view bytes) const;
  /// The same write to each of `names`, done on the folder's writer thread in the order they
  /// were queued; returns at once. `bytes` runs on that thread and gives the content, so an
  /// expensive encoding (a digest, say) costs the caller nothing either. A name that may not be
  /// written is refused (logged) here; a write that fails is logged from the writer thread.
  void WriteInBackground(std::vector<std::string> names, std::function<std::string()> bytes) const;
  /// Returns once every write queued so far is on disk (or has failed, logged).
  void WaitForWrites() const;
  /// The same, when one of the queued writes is to `name` (a reader from outside the folder,
  /// given the file's path, waits for it so).
  void WaitForWritesTo(std::string_view name) const;
  /// Appends `bytes` in one write (a log-style file; not synced).
  bool Append(std::string_view name, std::string_view bytes) const;
  /// The same append, done on the writer thread after the writes queued before it.
  void AppendInBackground(std::string name, std::string bytes) const;
  /// Deletes the file; false when there was none (silently) or it cannot be deleted (logged).
  bool Delete(std::string_view name) const;
  bool Exists(std::string_view name) const;
  /// Missing, present, or unreachable (logged: the folder cannot be searched, say), so a caller
  /// can tell a new game from a file it cannot get at.
  FileState State(std::string_view name) const;

  /// From now on every write and delete is refused, for `reason`. Appends (the analytics log)
  /// go on: one append cannot tear another.
  void StopWriting(std::string reason);
  /// From now on `name` is neither written nor deleted, for `reason`.
  void KeepUnchanged(std::string_view name, std::string reason);
  /// Why writes are refused; empty while the folder is writable.
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }
  /// Writes to `name` are allowed (logged when not).
  bool Writable(std::string_view name) const;
  /// Deletes the temporary files that writes killed mid-way left behind; only the copy that
  /// holds the folder's lock may call it, since another writer's temporaries look the same.
  void RemoveLeftoverTemporaries() const;

 private:
  std::optional<std::filesystem::path> PathForWriting(std::string_view name) const;
  struct BackgroundWrites;
  /// Hands `work` the names (those inside the folder) on the writer thread.
  void Queue(std::vector<std::string> names,
             std::function<void(const std::vector<std::string>&)> work) const;
  /// The writer of this process (a forked child starts its own: it has the parent's queue
  /// but not the parent's thread).
  BackgroundWrites& Writes() const;
  bool HasOwnWrites() const;

  std::filesystem::path root_;
  std::string readOnlyReason_;
  std::map<std::string, std::string, std::less<>> kept_;
  mutable std::unique_ptr<BackgroundWrites> writes_;
  mutable pid_t writesProcess_ = 0;
};

}  // namespace platform
