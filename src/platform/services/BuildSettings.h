// BuildSettings: the values that differ between builds and stores (ad unit ids, SDK keys,
// test device ids, store and policy links), read from content/build-settings.json at start.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Missing members read as empty texts with one warning per member, so a build without ads
/// configured still runs. The file documents every member in its "_comment" members.
class BuildSettings {
 public:
  /// content/build-settings.json of the source tree this build was configured from.
  static std::filesystem::path DefaultPath();

  /// Reads `file` now; a missing or malformed file leaves every setting empty, logged.
  explicit BuildSettings(const std::filesystem::path& file = DefaultPath());
  /// Settings from JSON text (a test's or a tool's); `origin` names it in log lines.
  static BuildSettings FromText(std::string_view text, std::string origin);

  /// `network` is "admob" or "max"; `format` e.g. "banner", "interstitial", "rewarded".
  std::string AdUnitId(std::string_view network, std::string_view format) const;
  std::string AppId(std::string_view network) const;
  std::string SdkKey(std::string_view network) const;
  std::string AmazonAppId() const { return AppId("amazon"); }
  /// `format` is "banner", "interstitial" or "rewarded".
  std::string AmazonSlotId(std::string_view format) const;
  std::vector<std::string> TestDeviceIds() const;
  std::string StoreLink() const { return Text("links.store"); }
  std::string MoreGamesLink() const { return Text("links.moreGames"); }
  std::string PrivacyPolicyLink() const { return Text("links.privacyPolicy"); }
  std::string TermsLink() const { return Text("links.terms"); }

  /// The text at a dotted member path ("links.store").
  std::string Text(std::string_view path) const;

 private:
  BuildSettings(nlohmann::ordered_json root, std::string origin);
  const nlohmann::ordered_json* Find(std::string_view path) const;
  void WarnOnce(std::string_view path, std::string_view problem) const;

  nlohmann::ordered_json root_;
  std::string origin_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
