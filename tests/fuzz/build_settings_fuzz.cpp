// Any bytes as the build settings: every look-up answers with a text (empty when missing or of
// the wrong kind) and never crashes.
#include "FuzzSetup.h"
#include "platform/services/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  const auto settings =
      platform::BuildSettings::FromText(stunt::fuzz::Text(data, size), "fuzz input");
  for (const char* network : {"admob", "max", "amazon"}) {
    settings.AppId(network);
    settings.SdkKey(network);
    for (const char* format : {"banner", "interstitial", "rewarded", "appOpen", "native"}) {
      settings.AdUnitId(network, format);
    }
  }
  settings.AmazonSlotId("banner");
  settings.TestDeviceIds();
  settings.StoreLink();
  settings.PrivacyPolicyLink();
  settings.Text("");
  settings.Text("links..store.");
  return 0;
}
