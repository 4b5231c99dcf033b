// AdMobManager: the game's one connection to the mobile-ads SDK. It starts the SDK, remembers
// whether the player consented to personalised ads (every request carries "npa" = "0" with
// consent, "1" without), and offers the small banner, the medium rectangle of the result
// panels, an interstitial and a rewarded ad. It survives scene changes and keeps the first
// instance. The SDK calls back on a thread of its own: those callbacks only set the atomic
// flags below, and the frame acts on them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/MobileAdsSdk.h"

namespace platform {
class World;
}

class AdMobManager : public platform::Component {
  STUNT_COMPONENT(AdMobManager, platform::Component)

 public:
  /// What the game last asked of a banner.
  enum class BannerStatus : uint8_t { Showing = 0, Hiding = 1 };

  static void Describe(platform::TypeBuilder<AdMobManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<AdMobManager> adManager;
  static constexpr std::string_view TAG = "AdMobManager";

  /// The shared instance; with none, the first one in the loaded scenes becomes it.
  static AdMobManager* sharedManager(platform::World& world);
  /// Writes "ORB Plugin:: AdMobManager:: " + msg.
  static void log(std::string_view msg);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void initializeAds(bool consent, std::function<void()> callBack);

  void ShowLargeBannerAd(platform::AdSize adSize, platform::BannerPosition bannerPosition);
  void HideLargeBannerAd();
  void ShowBannerAd(platform::AdSize adSize, platform::BannerPosition bannerPosition);
  void HideBannerAd();
  void HideAllBannerAds();

  void RequestInterstitialAd();
  bool isInterstitialAdAvailable();
  void ShowInterstitialAd();

  void LoadRewardedAd();
  bool isRewardedAdAvailable();
  void ShowRewardedAd(std::function<void()> callBack);

  /// The SDK has initialised since the flag was last taken (read by the app-open manager).
  bool threadAdmob() const { return flags_->threadAdmob.load(); }
  void ClearThreadAdmob() { flags_->threadAdmob.store(false); }
  /// The reward callback has run and the frame has not paid it yet.
  bool isRewarded() const { return flags_->isRewarded.load(); }

  /// The extra every request carries: "npa" = "0" with consent, "1" without.
  platform::AdRequest Request() const;

  std::function<void()> RewardHandle;
  std::string AppID, interID, bannerID, BigBannerID, rewardedID;
  platform::AdHandle interstitial = 0, bannerView = 0, largeBannerView = 0, rewardedAd = 0;
  BannerStatus bannerStatus = BannerStatus::Hiding;
  BannerStatus largeBannerStatus = BannerStatus::Hiding;
  bool consent = false;
  bool isInitialized = false;

 private:
  // What the SDK's thread hands to the frame. Shared, so a callback that runs after the
  // manager is gone writes into memory that still exists.
  struct Flags {
    std::atomic<bool> initDone{false};
    std::atomic<bool> threadAdmob{false};
    std::atomic<bool> isRewarded{false};
    std::atomic<bool> bannerLoaded{false};
    std::atomic<bool> largeBannerLoaded{false};
    std::atomic<bool> interstitialClosed{false};
    std::atomic<bool> interstitialFailed{false};
    std::atomic<bool> rewardedFailed{false};
    std::atomic<bool> rewardedClosed{false};
    std::atomic<platform::AdHandle> loadedInterstitial{0};
    std::atomic<platform::AdHandle> loadedRewarded{0};
  };

  void OnInitSuccess();
  platform::AdHandle CreateBanner(std::string_view adUnitId, platform::AdSize size,
                                  platform::BannerPosition position, bool large);
  void DestroyView(platform::AdHandle& view);
  void TakeSdkResults();

  platform::MobileAdsSdk* sdk_ = nullptr;
  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
  std::function<void()> initCallBack_;
  bool interstitialLoading_ = false;
  bool rewardedLoading_ = false;
};
