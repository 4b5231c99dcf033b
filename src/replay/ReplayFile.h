// ReplayFile: the replay file format — a run (RunRecording) as bytes and back. The layout is
// described in docs/replays.md: a magic word, the format version, the run's header, the
// samples of each car, the events and a SHA-256 digest of everything before it. Reading
// refuses a file that is short, foreign, of another version, damaged or holding values no run
// can have, and says why in one line; it never trusts a count before checking it against
// the bytes there are.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/RunRecording.h"

class ReplayFile {
 public:
  /// The first four bytes of every replay file.
  static constexpr std::string_view kMagic = "SDRP";
  /// The format this game writes and the only one it reads.
  static constexpr uint32_t kVersion = 1;

  /// The bytes of `run`.
  static std::string Encode(const RunRecording& run);
  /// Fills `run` from `bytes`; false with the reason in `error` ("truncated", "the digest does
  /// not match" …) when the bytes are not a replay this game can play.
  static bool Decode(std::string_view bytes, RunRecording& run, std::string& error);

  /// Reads the file at `name` in the data folder into `run`; a missing file is no replay
  /// (quietly), a bad one is logged once as "Replay file <name> ignored: <reason>".
  static bool Load(std::string_view name, RunRecording& run);
  /// Writes `run` atomically to each of `names` in the data folder (0600, like the save file),
  /// encoded and written on the data folder's writer thread, off the frame; the run must not
  /// change any more (it is shared with that thread).
  static void StoreInBackground(std::vector<std::string> names,
                                std::shared_ptr<const RunRecording> run);
  /// Reads a file outside the data folder (the `--replay` option); false (logged) when it
  /// cannot be read or is not a replay.
  static bool LoadPath(const std::string& path, RunRecording& run);

  /// Where the best finished run of a level is kept: "replays/ghost_<mode>_<level>.rpl".
  static std::string GhostName(int mode, int level);
  /// Where the last run is kept: "replays/last.rpl".
  static constexpr std::string_view kLastRun = "replays/last.rpl";

 private:
  static void LogIgnored(std::string_view name, const std::string& reason);
};
