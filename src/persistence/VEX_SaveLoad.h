// VEX_SaveLoad: writes the live SaveData as "SavedGame.json" in the data folder with a SHA-256
// digest of its own content, reads it back at start-up, and resets all progress when the
// digest does not match. Static operations only; the data folder comes from the current world.
#pragma once

#include <string>
#include <string_view>

#include "persistence/SaveData.h"

namespace platform {
class DataFolder;
}

class VEX_SaveLoad {
 public:
  static constexpr std::string_view kFileName = "SavedGame.json";

  /// Stores the digest of the live record in its `hashOfSaveData` and replaces the file with
  /// the record's pretty-printed JSON. The replacement is atomic: a crash mid-save leaves the
  /// previous file. The record is taken at once and written by the data folder's writer
  /// thread; reading the file through the data folder waits for it.
  static void SaveProgress();
  /// Reads the file into the live record (which the caller has just made fresh) and verifies
  /// its digest; a missing file is a new game and is written at once. A digest mismatch and a
  /// file that is not a JSON object reset the record to a fresh one and rewrite the file; the
  /// values of an intact file that are out of their range are brought into it, with a warning.
  /// A file that exists but cannot be read (no access, a folder, an I/O error) is kept as it
  /// is: the run plays on a fresh record that is not stored, and the screen says so, as it does
  /// when the data folder has stopped writing (a second copy of the game, an unusable folder).
  static void LoadProgress();
  /// Deletes the file if it exists.
  static void DeleteProgress();
  /// Full path of "SavedGame.json" in the data folder ("" without a world to ask), once the
  /// saves queued for it are written.
  static std::string GetSavePath();
  /// SHA-256 of the text's UTF-8 bytes as 64 lowercase hex digits.
  static std::string HashGenerator(std::string_view text);
  /// A record with every field of the live record (calendar and car list shared, not copied)
  /// and no digest; a fresh record when there is no live one.
  static SaveData SaveObjectCreator();
  /// The pretty-printed JSON of SaveObjectCreator(): the text the digest covers.
  static std::string SaveObjectJSON();

 private:
  static platform::DataFolder* Folder();
  // Writes the live record; false (logged) when it could not be stored.
  static bool Store();
  // Brings the live record's digest up to date and gives the file's text (the record's
  // pretty-printed JSON) and the folder to save it in; false (logged) without either.
  static bool StampLive(const platform::DataFolder*& folder, std::string& text);
  static void WarnProgressNotStored(const std::string& reason);
};
