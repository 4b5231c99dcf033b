// Any bytes as the save file: loading never crashes, the live record ends up in range, and the
// file the load leaves behind loads again without a reset.
#include "FuzzSetup.h"
#include "SaveChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static stunt::fuzz::FuzzSetup& setup = *new stunt::fuzz::FuzzSetup();
  const platform::DataFolder& folder = setup.services->dataFolder;
  stunt::fuzz::Require(folder.Write(VEX_SaveLoad::kFileName, stunt::fuzz::Text(data, size)),
                       "the save file is written");
  stunt::fuzz::LoadAndCheck();
  return 0;
}
