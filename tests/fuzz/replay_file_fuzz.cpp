// Any bytes as a replay or ghost file in the data folder, as they are and with a fresh digest
// over them (a file edited by someone who knew to write one, so the checks behind the digest
// are reached): loading never crashes; what loads has its counts in range and poses that can
// be shown, and writes back as a file that reads back the same.
#include <cmath>
#include <string>

#include "FuzzSetup.h"
#include "platform/services/Sha256.h"
#include "replay/ReplayFile.h"

namespace {

void LoadAndCheck(const platform::DataFolder& folder, std::string_view bytes) {
  using stunt::fuzz::Require;
  // Reused: a recording holds the room of the longest run.
  static RunRecording& run = *new RunRecording();
  static RunRecording& again = *new RunRecording();
  const std::string name = ReplayFile::GhostName(1, 1);
  Require(folder.Write(name, bytes), "the file is written");
  if (!ReplayFile::Load(name, run)) return;
  Require(run.trackCount() >= 1 && run.trackCount() <= RunRecording::kMaxTracks, "cars in range");
  Require(run.sampleCount() <= RunRecording::kMaxSamples, "samples in range");
  Require(run.events().size() <= static_cast<size_t>(RunRecording::kMaxEvents), "events in range");
  for (int t = 0; t < run.trackCount(); ++t) {
    for (float time : {-1.0f, 0.0f, run.duration() * 0.37f, run.duration(), 1e9f, NAN}) {
      const ReplayPose pose = run.PoseAt(t, time);
      Require(std::isfinite(pose.position.x) && std::isfinite(pose.position.y) &&
                  std::isfinite(pose.position.z) && std::isfinite(pose.rotation.w),
              "a pose that can be shown");
    }
  }
  std::string error;
  Require(ReplayFile::Decode(ReplayFile::Encode(run), again, error), "a loaded run writes back");
  Require(again.sampleCount() == run.sampleCount() && again.events().size() == run.events().size(),
          "and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static stunt::fuzz::FuzzSetup& setup = *new stunt::fuzz::FuzzSetup();
  const std::string_view bytes = stunt::fuzz::Text(data, size);
  LoadAndCheck(setup.services->dataFolder, bytes);
  if (size < 32) return 0;
  std::string signed_(bytes);
  const platform::Sha256::Digest digest =
      platform::Sha256::Of(std::string_view(signed_).substr(0, size - 32));
  signed_.replace(size - 32, 32, reinterpret_cast<const char*>(digest.data()), 32);
  LoadAndCheck(setup.services->dataFolder, signed_);
  return 0;
}
