// DataFolder: the game's private per-user folder (save file, preference store, analytics) with
// whole-file reads and atomic whole-file writes that a crash or power cut cannot tear.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Every name is relative to the root and may hold sub-folders ("replays/1.json"); a name that
/// is empty, absolute or climbs out with ".." is refused with a log line. Operations report
/// failures with a log line and a false or empty result; nothing throws. The root is created
/// (mode 0700) by the first operation that writes.
class DataFolder {
 public:
  /// `$XDG_DATA_HOME/stuntdrive` when XDG_DATA_HOME is an absolute path, otherwise
  /// `~/.local/share/stuntdrive`.
  static std::filesystem::path DefaultRoot();

  /// A folder at `root` (the `--data-dir` option and tests give their own); made absolute
  /// against the working directory now, so a later change of directory does not move it.
  explicit DataFolder(std::filesystem::path root = DefaultRoot());

  const std::filesystem::path& Root() const { return root_; }
  /// Creates the root if it is missing; false (logged) if it cannot be created.
  bool EnsureExists() const;
  /// The full path of `name`, or no value (logged) for a name that would leave the folder.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  /// The whole file; no value when it does not exist (silently) or cannot be read (logged).
  std::optional<std::string> Read(std::string_view name) const;
  /// Replaces the file with `bytes` atomically: a temporary file beside it is written and
  /// synced, renamed over the old one, and the folder is synced, so a reader (or the next
  /// start after a crash) sees the old content or the new, never a mix or an empty file.
  /// One writer per name at a time.
  bool Write(std::string_view name, std::string_view bytes) const;
  /// Appends `bytes` in one write (a log-style file; not synced).
  bool Append(std::string_view name, std::string_view bytes) const;
  /// Deletes the file; false when there was none (silently) or it cannot be deleted (logged).
  bool Delete(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::optional<std::filesystem::path> PathForWriting(std::string_view name) const;

  std::filesystem::path root_;
};

}  // namespace platform
