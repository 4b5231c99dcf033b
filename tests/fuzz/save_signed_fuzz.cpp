// Any JSON as the save file, signed the way the game signs it, so the digest check passes and
// the record's own reading and range checks are what is fuzzed.
#include "FuzzSetup.h"
#include "SaveChecks.h"
#include "platform/services/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static stunt::fuzz::FuzzSetup& setup = *new stunt::fuzz::FuzzSetup();
  auto json = platform::Json::Parse(stunt::fuzz::Text(data, size));
  if (!json || !json->is_object()) return 0;
  // The digest the loader will compute: over the record read from the file, digest empty.
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->ReadJson(*json);
  (*json)["hashOfSaveData"] = VEX_SaveLoad::HashGenerator(VEX_SaveLoad::SaveObjectJSON());
  stunt::fuzz::Require(
      setup.services->dataFolder.Write(VEX_SaveLoad::kFileName, platform::Json::Pretty(*json)),
      "the save file is written");

  platform::LogCapture log;
  stunt::fuzz::LoadAndCheck();
  stunt::fuzz::Require(!log.Contains("Save file modification detected"),
                       "a signed save loads without a reset");
  return 0;
}
