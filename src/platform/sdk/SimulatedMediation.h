// SimulatedMediation: the mediation SDK of the simulated network. Loads answer after the unit's
// delay by its script; a shown ad stays on screen until the viewer closes it; notifications
// are queued for the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace platform {

// Presents a mediation SDK whose ad units live in one table, keyed by format and id. The
// per-format load, ready and show calls are thin wrappers over Load, Ready and Show, so the three
// full-screen formats follow the same rules and differ only in the event set they use. The network
// drives time through Advance and reports the viewer's actions through the OnScreen calls, while
// the app listens on the event objects. Initialize must be followed by an Advance before
// IsInitialized turns true.
class SimulatedMediation final : public MediationSdk, public SimulatedAdNetwork::ScreenClient {
 public:
  // The network is kept by reference, so it must outlive this object.
  explicit SimulatedMediation(SimulatedAdNetwork& network);

  Event<const MediationConfiguration&>& InitializedEvent() override { return initializedEvent_; }
  void SetSdkKey(std::string_view key) override;
  void Initialize() override;
  bool IsInitialized() const override;
  void SetHasUserConsent(bool consent) override;
  bool HasUserConsent() const override;
  bool IsTablet() const override;

  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DestroyBanner(std::string_view adUnitId) override;
  void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                               std::string_view value) override;
  void SetBannerBackgroundColor(std::string_view adUnitId, const Color& color) override;

  void LoadInterstitial(std::string_view id) override { Load(AdFormat::Interstitial, id); }
  bool IsInterstitialReady(std::string_view id) const override {
    return Ready(AdFormat::Interstitial, id);
  }
  void ShowInterstitial(std::string_view id) override { Show(AdFormat::Interstitial, id); }
  void LoadRewardedAd(std::string_view id) override { Load(AdFormat::Rewarded, id); }
  bool IsRewardedAdReady(std::string_view id) const override {
    return Ready(AdFormat::Rewarded, id);
  }
  void ShowRewardedAd(std::string_view id) override { Show(AdFormat::Rewarded, id); }
  void LoadAppOpenAd(std::string_view id) override { Load(AdFormat::AppOpen, id); }
  bool IsAppOpenAdReady(std::string_view id) const override { return Ready(AdFormat::AppOpen, id); }
  void ShowAppOpenAd(std::string_view id) override { Show(AdFormat::AppOpen, id); }

  void SetLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                              const ExtraValue& value) override;

  // These return the live members, and queued notifications point at the same objects, so
  // listeners added before a notification runs are in place for it.
  MediationAdEvents& BannerEvents() override { return banner_; }
  MediationAdEvents& InterstitialEvents() override { return interstitial_; }
  MediationAdEvents& RewardedEvents() override { return rewarded_; }
  MediationAdEvents& AppOpenEvents() override { return appOpen_; }

  // The token is the one given to OpenScreen by Show; a call with another token is ignored.
  void OnScreenReward(uint64_t token) override;
  void OnScreenClick(uint64_t token) override;
  void OnScreenClosed(uint64_t token) override;

  // Inspection, for tests.
  std::string sdkKey() const;
  /// Whether the consent was reported at all, and what.
  std::optional<bool> reportedConsent() const;
  // Gives nullopt for a pair of unit and key that was never set.
  std::optional<ExtraValue> LocalExtra(std::string_view adUnitId, std::string_view key) const;
  std::optional<std::string> BannerExtra(std::string_view adUnitId, std::string_view key) const;
  std::optional<Color> BannerBackground(std::string_view adUnitId) const;
  // Gives nullopt unless the banner is currently created.
  std::optional<BannerPosition> BannerPositionOf(std::string_view adUnitId) const;

  // Driven by the network, with its mutex held.
  void Advance(float gameSeconds);
  // Acts only on units that an earlier call has already added.
  void SetReady(AdFormat format, bool ready);
  void CollectBanners(std::vector<ShownBanner>& out) const;

 private:
  // A load takes a unit from Idle to Loading, and its result to Ready or back to Idle. Showing a
  // full-screen ad returns it to Idle.
  enum class State : unsigned char { Idle, Loading, Ready };
  struct Unit {
    // Points to the network's record, which holds the id and the counters; the unit does not own
    // it.
    SimulatedAdNetwork::UnitRecord* record = nullptr;
    AdFormat format = AdFormat::Banner;
    State state = State::Idle;
    // Game seconds left of the load, meaningful only while Loading. It can fall below zero while
    // the format is held.
    float remaining = 0;
    bool bannerCreated = false;
    bool bannerVisible = false;
    BannerPosition position = BannerPosition::TopCenter;
  };
  struct Extra {
    std::string adUnitId;
    std::string key;
    ExtraValue value;
  };

  Unit& UnitFor(AdFormat format, std::string_view adUnitId);
  const Unit* Find(AdFormat format, std::string_view adUnitId) const;
  MediationAdEvents& EventsFor(AdFormat format);
  AdInfo InfoFor(const Unit& unit, double revenue = 0) const;
  void Load(AdFormat format, std::string_view adUnitId);
  bool Ready(AdFormat format, std::string_view adUnitId) const;
  void Show(AdFormat format, std::string_view adUnitId);
  void Resolve(Unit& unit, bool forceFill);
  void SetState(Unit& unit, State state);

  SimulatedAdNetwork& network_;
  // Held by pointer so that onScreen_ and references from UnitFor survive growth of the vector.
  std::vector<std::unique_ptr<Unit>> units_;
  std::vector<Extra> localExtras_;
  std::vector<Extra> bannerExtras_;
  std::vector<std::pair<std::string, Color>> bannerBackgrounds_;
  Event<const MediationConfiguration&> initializedEvent_;
  MediationAdEvents banner_;
  MediationAdEvents interstitial_;
  MediationAdEvents rewarded_;
  MediationAdEvents appOpen_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initPending_ = false;
  // Empty until SetHasUserConsent is called, which differs from a reported refusal.
  std::optional<bool> consent_;
  // The unit whose ad is on screen, or null; points into units_, from which nothing is removed.
  Unit* onScreen_ = nullptr;
  // Raised by one for each ad that reaches the screen, so calls about an earlier ad can be told
  // apart.
  uint64_t screenToken_ = 0;
};

}  // namespace platform
