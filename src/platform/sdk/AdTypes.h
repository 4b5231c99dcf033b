// Value types shared by the ad network interfaces: formats, banner positions and sizes, what a
// notification carries about an ad, its errors and rewards, and bidder answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded, AppOpen, Native };
inline constexpr int kAdFormatCount = 5;

/// "banner", "interstitial", "rewarded", "app-open", "native".
std::string_view AdFormatName(AdFormat format);
/// The format of a name above (also "appopen" and "app_open"); none for anything else.
std::optional<AdFormat> AdFormatFromName(std::string_view name);

/// Where a banner sits on the screen.
enum class BannerPosition : uint8_t {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

/// Size of an ad in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  bool operator==(const AdSize&) const = default;
};

/// What a notification tells about the ad it concerns.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;
  /// The network that filled the ad.
  std::string networkName;
  /// Revenue of the impression in US dollars (0 before it is displayed).
  double revenue = 0;
};

/// A failed load or display.
struct AdError {
  std::string adUnitId;
  int code = 0;
  std::string message;
};

/// What a rewarded ad pays, as the network's dashboard names it.
struct AdReward {
  std::string label;
  int amount = 0;
};

/// A bidder's answer to a bid request, handed to the mediation SDK as a local extra.
struct BidResponse {
  std::string slotId;
  AdSize size;
  /// The bidder's price point, opaque to the game.
  std::string pricePoint;
};

struct BidError {
  std::string slotId;
  int code = 0;
  std::string message;
};

/// Value of a local extra parameter of an ad unit.
using ExtraValue = std::variant<std::string, BidResponse, BidError>;

/// Well-known error codes of the simulated network.
namespace ad_error {
inline constexpr int kNoFill = 204;
inline constexpr int kNotReady = -24;
inline constexpr int kAnotherAdShowing = -23;
inline constexpr int kDisplayFailed = -4205;
inline constexpr int kBidFailed = 3;
inline constexpr int kConsentUpdateFailed = 2;
}  // namespace ad_error

}  // namespace platform
