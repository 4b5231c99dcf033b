// Any bytes as the preference store's file: opening never crashes, a file that is not a store
// is set aside, and the store then takes writes and keeps them across a reopen.
#include <fstream>

#include "FuzzSetup.h"
#include "platform/services/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static stunt::fuzz::FuzzSetup& setup = *new stunt::fuzz::FuzzSetup();
  const platform::DataFolder& folder = setup.services->dataFolder;
  constexpr const char* kFile = "fuzz-preferences.sqlite3";
  for (const char* suffix : {"", "-wal", "-shm", ".damaged", ".damaged-wal"}) {
    folder.Delete(std::string(kFile) + suffix);
  }
  stunt::fuzz::Require(folder.Write(kFile, stunt::fuzz::Text(data, size)), "the store is written");
  {
    platform::PreferenceStore store(folder, kFile);
    store.GetInt("RateUs");
    store.GetString("TIMED_UNLOCK_");
    store.SetInt("RateUs", 7);
    store.SetString("TIMED_UNLOCK_1", "5249078208000000000");
    stunt::fuzz::Require(store.GetInt("RateUs") == 7, "a write reads back");
    if (store.Path().empty()) return 0;  // kept as it is, changes in memory only
  }
  platform::PreferenceStore reopened(folder, kFile);
  stunt::fuzz::Require(reopened.GetInt("RateUs") == 7, "a write survives a reopen");
  stunt::fuzz::Require(reopened.GetString("TIMED_UNLOCK_1") == "5249078208000000000",
                       "a text survives a reopen");
  return 0;
}
