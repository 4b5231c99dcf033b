// AdMobManager: start-up, requests with the consent extra, and the SDK's flags taken each frame.
#include "ads/AdMobManager.h"

#include <utility>

#include "ads/KeepFirstInstance.h"
#include "ads/maxAppOpen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/services/Services.h"

using platform::AdError;
using platform::AdHandle;
using platform::Log;

STUNT_REGISTER_COMPONENT(AdMobManager, "AdMobManager")

namespace {
// The shared pointer is static and outlives a world, so it is registered with the process statics;
// their reset clears it and the next world can choose its own instance.
const bool g_adMobManagerRegistered =
    platform::ProcessStatics::Register("AdMobManager", [] { AdMobManager::adManager = nullptr; });

// The screen never sleeps while the game runs.
constexpr int kNeverSleep = -1;
}  // namespace

void AdMobManager::Describe(platform::TypeBuilder<AdMobManager>& t) {
  (void)g_adMobManagerRegistered;
  t.Method("HideLargeBannerAd", &AdMobManager::HideLargeBannerAd);
  t.Method("HideBannerAd", &AdMobManager::HideBannerAd);
  t.Method("HideAllBannerAds", &AdMobManager::HideAllBannerAds);
  t.Method("RequestInterstitialAd", &AdMobManager::RequestInterstitialAd);
  t.Method("ShowInterstitialAd", &AdMobManager::ShowInterstitialAd);
  t.Method("LoadRewardedAd", &AdMobManager::LoadRewardedAd);
}

void AdMobManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("consent", consent);
  v("isInitialized", isInitialized);
}

// The fallback search serves callers that arrive before an instance is shared. It adopts the
// object and keeps it across scenes, but does not set the SDK pointer or the ad unit ids; those
// come from OnCreate, and until then initializeAds returns without doing anything.
AdMobManager* AdMobManager::sharedManager(platform::World& world) {
  if (AdMobManager* shared = adManager.Get()) return shared;
  AdMobManager* found = world.FindFirst<AdMobManager>();
  if (!found) return nullptr;
  adManager = found;
  world.KeepAcrossScenes(found->gameObject());
  if (world.hasServices()) world.services().application.SetSleepTimeout(kNeverSleep);
  return found;
}

void AdMobManager::log(std::string_view msg) {
  Log::Info("ORB Plugin:: AdMobManager:: ", msg);
}

void AdMobManager::OnCreate() {
  // An instance turned away here keeps a null sdk_, and that is what makes its initializeAds,
  // OnFrame and OnDestroy return at once.
  if (!KeepFirstInstance(*this, adManager)) return;
  platform::Services& services = world().services();
  services.application.SetSleepTimeout(kNeverSleep);
  const platform::BuildSettings& settings = services.buildSettings;
  AppID = settings.AppId("admob");
  interID = settings.AdUnitId("admob", "interstitial");
  bannerID = settings.AdUnitId("admob", "banner");
  BigBannerID = settings.AdUnitId("admob", "bigBanner");
  rewardedID = settings.AdUnitId("admob", "rewarded");
  sdk_ = &world().System<platform::AdSdks>().mobileAds();
}

// Only the shared instance releases ads. Results are taken before the handles are destroyed, so an
// ad that finished loading since the last frame moves out of the flags and is destroyed too,
// instead of being left with no owner.
void AdMobManager::OnDestroy() {
  if (adManager != this || !sdk_) return;
  DestroyView(bannerView);
  DestroyView(largeBannerView);
  TakeSdkResults();
  if (interstitial) sdk_->DestroyFullScreenAd(std::exchange(interstitial, 0));
  if (rewardedAd) sdk_->DestroyFullScreenAd(std::exchange(rewardedAd, 0));
}

// Built anew for each load, so a changed consent applies from the next request on; ads already
// loaded keep the extra they were requested with.
platform::AdRequest AdMobManager::Request() const {
  platform::AdRequest request;
  request.extras.emplace_back("npa", consent ? "0" : "1");
  return request;
}

// ---------------------------------------------------------------------------------------------
// Start-up.

void AdMobManager::initializeAds(bool consentGiven, std::function<void()> callBack) {
  if (!sdk_) return;
  log("InitializationCalling");
  // Consent and the callback are stored before the SDK starts, because its completion may be
  // flagged at any moment afterwards, and the frame that sees the flag builds requests from this
  // consent and then runs this callback.
  consent = consentGiven;
  initCallBack_ = std::move(callBack);
  std::shared_ptr<Flags> flags = flags_;
  sdk_->Initialize([flags] { flags->initDone.store(true); });
}

void AdMobManager::OnInitSuccess() {
  log("Initialization Successful");
  // Must be set before the two loads, since both return early while it is false.
  isInitialized = true;
  RequestInterstitialAd();
  LoadRewardedAd();
}

// ---------------------------------------------------------------------------------------------
// The frame.

void AdMobManager::TakeSdkResults() {
  if (AdHandle h = flags_->loadedInterstitial.exchange(0)) {
    interstitialLoading_ = false;
    if (interstitial) sdk_->DestroyFullScreenAd(interstitial);
    interstitial = h;
  }
  if (flags_->interstitialFailed.exchange(false)) interstitialLoading_ = false;
  if (AdHandle h = flags_->loadedRewarded.exchange(0)) {
    rewardedLoading_ = false;
    if (rewardedAd) sdk_->DestroyFullScreenAd(rewardedAd);
    rewardedAd = h;
  }
  if (flags_->rewardedFailed.exchange(false)) rewardedLoading_ = false;
}

void AdMobManager::OnFrame() {
  if (adManager != this || !sdk_) return;
  if (flags_->initDone.exchange(false)) {
    // Stays set until ClearThreadAdmob is called, unlike initDone, which this frame has already
    // consumed.
    flags_->threadAdmob.store(true);
    Log::Info("threadtrue5");
    OnInitSuccess();
    // The callback is moved out before it runs, so it runs once, and one stored by a nested
    // initializeAds call is not wiped. The first ad loads have already been requested by then.
    if (std::function<void()> callBack = std::exchange(initCallBack_, nullptr)) callBack();
  }
  TakeSdkResults();
  if (flags_->bannerLoaded.exchange(false)) {
    log("HandleBannerAdLoaded event received");
    if (bannerStatus == BannerStatus::Hiding && bannerView) {
      DestroyView(bannerView);
      log("HandleBannerAdHide Call Received");
    }
  }
  if (flags_->largeBannerLoaded.exchange(false)) {
    log("HandleLargeBannerAdLoaded event received");
    if (largeBannerStatus == BannerStatus::Hiding && largeBannerView) {
      DestroyView(largeBannerView);
      log("HandleLargeBannerAdHide Call Received");
    }
  }
  if (flags_->interstitialClosed.exchange(false)) {
    log("HandleInterstitialAdClosed event received");
    // The ad just shown is still held; the request destroys it and starts loading its successor.
    RequestInterstitialAd();
  }
  if (flags_->rewardedClosed.exchange(false)) {
    log("HandleRewardedAdClosed event received");
    // If the reward flag is up in the same frame, loading is left to the reward branch below, so
    // the new ad is requested once and after the reward is paid.
    if (!flags_->isRewarded.load()) LoadRewardedAd();  // closed early: a fresh ad for next time
  }
  if (flags_->isRewarded.load()) {
    log("Giving Reward");
    // The handle is emptied and the flag lowered before the call, so one earned reward pays once
    // and a new handle stored by the callback survives.
    std::function<void()> reward = std::exchange(RewardHandle, nullptr);
    flags_->isRewarded.store(false);
    if (reward) reward();
    LoadRewardedAd();
  }
}

// ---------------------------------------------------------------------------------------------
// Banners.

AdHandle AdMobManager::CreateBanner(std::string_view adUnitId, platform::AdSize size,
                                    platform::BannerPosition position, bool large) {
  std::shared_ptr<Flags> flags = flags_;
  const std::string name = large ? "LargeBanner" : "Banner";
  platform::BannerViewCallbacks callbacks;
  if (large) {
    callbacks.loaded = [flags] { flags->largeBannerLoaded.store(true); };
    callbacks.failedToLoad = [](const AdError& e) {
      Log::Error("Banner view failed to load an ad with error : ", e.message);
    };
    callbacks.opened = [] { Log::Info("Banner view full screen content opened."); };
    callbacks.closed = [] { Log::Info("Banner view full screen content closed."); };
  } else {
    callbacks.loaded = [flags] { flags->bannerLoaded.store(true); };
    callbacks.failedToLoad = [](const AdError& e) {
      log("HandleFailedToReceiveBannerAd event received with message: " + e.message);
    };
    callbacks.opened = [] { log("HandleBannerAdOpened event received"); };
    callbacks.closed = [] { log("HandleBannerAdClosed event received"); };
  }
  return sdk_->CreateBannerView(adUnitId, size, position, std::move(callbacks));
}

// Takes the handle by reference and zeroes it as the view is destroyed, so repeated calls are
// harmless and callers need no check of their own.
void AdMobManager::DestroyView(AdHandle& view) {
  if (view) sdk_->DestroyBannerView(std::exchange(view, 0));
}

void AdMobManager::ShowLargeBannerAd(platform::AdSize adSize,
                                     platform::BannerPosition bannerPosition) {
  if (!isInitialized) {
    log("LargeBannerShow! AdMob is Not Initialized yet.");
    return;
  }
  largeBannerStatus = BannerStatus::Showing;
  DestroyView(largeBannerView);
  largeBannerView = CreateBanner(BigBannerID, adSize, bannerPosition, true);
  sdk_->LoadBannerView(largeBannerView, Request());
  // The request goes out, but the rectangle is taken down at once: none stays on screen.
  DestroyView(largeBannerView);
  // The handle is 0 again by now, so a loaded event that still arrives is only logged by the
  // frame.
  largeBannerStatus = BannerStatus::Hiding;
  Log::Info(
      "<color=red>===================Large Rectangele Banner Request==================</color>");
}

void AdMobManager::HideLargeBannerAd() {
  if (sdk_) DestroyView(largeBannerView);
  largeBannerStatus = BannerStatus::Hiding;
}

void AdMobManager::ShowBannerAd(platform::AdSize adSize, platform::BannerPosition bannerPosition) {
  if (!isInitialized) {
    log("BannerShow! AdMob is Not Initialized yet.");
    return;
  }
  bannerStatus = BannerStatus::Showing;
  // An earlier banner goes even if it is still loading: at most one small banner exists, and each
  // call sends a new request.
  DestroyView(bannerView);
  bannerView = CreateBanner(bannerID, adSize, bannerPosition, false);
  sdk_->LoadBannerView(bannerView, Request());
  Log::Info("<color=red>===================Banner Request==================</color>");
}

void AdMobManager::HideBannerAd() {
  // The check allows hiding before the SDK pointer is set; the status is recorded either way.
  if (sdk_) DestroyView(bannerView);
  bannerStatus = BannerStatus::Hiding;
}

void AdMobManager::HideAllBannerAds() {
  HideBannerAd();
  HideLargeBannerAd();
}

// ---------------------------------------------------------------------------------------------
// Interstitial.

void AdMobManager::RequestInterstitialAd() {
  if (!isInitialized) {
    log("InterstitialLoad! AdMob is Not Initialized yet.");
    return;
  }
  if (interstitial) sdk_->DestroyFullScreenAd(std::exchange(interstitial, 0));
  if (interstitialLoading_) return;  // the load under way answers
  interstitialLoading_ = true;
  std::shared_ptr<Flags> flags = flags_;
  sdk_->LoadFullScreenAd(platform::AdFormat::Interstitial, interID, Request(),
                         platform::ScreenOrientation::Unknown,
                         [flags](AdHandle ad, const AdError* error) {
                           if (error) {
                             log("InterstitialAd Load Failed with errorr: " + error->message);
                             flags->interstitialFailed.store(true);
                             return;
                           }
                           flags->loadedInterstitial.store(ad);
                         });
}

// More than a query: results are taken first, so an ad that loaded since the last frame counts,
// and a "no" starts a load. A held ad that the SDK can no longer show is destroyed and replaced by
// that request.
bool AdMobManager::isInterstitialAdAvailable() {
  if (!isInitialized) {
    log("isInterstitialAvailable! AdMob is Not Initialized yet.");
    return false;
  }
  TakeSdkResults();
  if (interstitial && sdk_->CanShowAd(interstitial)) return true;
  RequestInterstitialAd();
  return false;
}

void AdMobManager::ShowInterstitialAd() {
  if (!isInitialized) {
    log("InterstitialShow! AdMob is Not Initialized yet.");
    return;
  }
  if (!isInterstitialAdAvailable()) return;
  Log::Info("threadtrue4");
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) appOpen->isshowingad = true;
  std::shared_ptr<Flags> flags = flags_;
  platform::FullScreenAdCallbacks callbacks;
  // The handle stays in place while the ad is on screen; the frame that sees this flag replaces
  // it.
  callbacks.closed = [flags] { flags->interstitialClosed.store(true); };
  callbacks.failedToShow = [](const AdError& e) { log("InterstitialShow Failed! " + e.message); };
  sdk_->ShowFullScreenAd(interstitial, std::move(callbacks));
}

// ---------------------------------------------------------------------------------------------
// Rewarded.

void AdMobManager::LoadRewardedAd() {
  if (!isInitialized) {
    log("RewardedLoad! AdMob is Not Initialized yet.");
    return;
  }
  if (rewardedAd) sdk_->DestroyFullScreenAd(std::exchange(rewardedAd, 0));
  if (rewardedLoading_) return;
  rewardedLoading_ = true;
  std::shared_ptr<Flags> flags = flags_;
  sdk_->LoadFullScreenAd(
      platform::AdFormat::Rewarded, rewardedID, Request(), platform::ScreenOrientation::Unknown,
      [flags](AdHandle ad, const AdError* error) {
        if (error) {
          log("HandleRewardedAdFailedToLoad event received with message: " + error->message);
          flags->rewardedFailed.store(true);
          return;
        }
        log("HandleRewardedAdLoaded event received");
        flags->loadedRewarded.store(ad);
      });
}

// Available only with a loaded ad: an answer of "yes" with nothing to show would leave the
// caller waiting for a reward that never comes.
bool AdMobManager::isRewardedAdAvailable() {
  if (!isInitialized) {
    log("RewaredAvailable! AdMob is Not Initialized yet.");
    return false;
  }
  TakeSdkResults();
  return rewardedAd && sdk_->CanShowAd(rewardedAd);
}

void AdMobManager::ShowRewardedAd(std::function<void()> callBack) {
  if (!isInitialized) {
    log("RewardedShow! AdMob is Not Initialized yet.");
    return;
  }
  // Cleared first, so a reward flag left from an earlier ad cannot pay the new callback on the
  // next frame.
  flags_->isRewarded.store(false);
  // With no ad ready, a load starts and callBack is dropped without being called, so a caller that
  // needs an answer should ask isRewardedAdAvailable first. An earlier RewardHandle is left
  // untouched.
  if (!isRewardedAdAvailable()) {
    LoadRewardedAd();
    return;
  }
  RewardHandle = std::move(callBack);
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) appOpen->isshowingad = true;
  std::shared_ptr<Flags> flags = flags_;
  platform::FullScreenAdCallbacks callbacks;
  callbacks.opened = [] { log("HandleRewardedAdOpening event received"); };
  callbacks.failedToShow = [](const AdError& e) {
    log("HandleRewardedAdFailedToShow event received with message: " + e.message);
  };
  // Only raises the flag: the reward itself is paid by OnFrame, so game code does not run on the
  // SDK's thread.
  callbacks.rewardEarned = [flags](const platform::AdReward&) {
    log("HandleRewardedAdRewarded event received");
    flags->isRewarded.store(true);
  };
  callbacks.closed = [flags] { flags->rewardedClosed.store(true); };
  sdk_->ShowFullScreenAd(rewardedAd, std::move(callbacks));
}
