// Ad format names, as the control surface and log lines write them.
#include "platform/sdk/AdTypes.h"

namespace platform {

// Maps ad formats to text and back. A name written for a listed format reads back as that format,
// and app-open has two further spellings on reading. Matching is exact, so "Banner" gives no
// format.
std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app-open";
    case AdFormat::Native:
      return "native";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  if (name == "banner") return AdFormat::Banner;
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  if (name == "app-open" || name == "appopen" || name == "app_open") return AdFormat::AppOpen;
  if (name == "native") return AdFormat::Native;
  return std::nullopt;
}

}  // namespace platform
