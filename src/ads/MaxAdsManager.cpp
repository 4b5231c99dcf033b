// MaxAdsManager: start-up of the mediation SDK and the bidder, banner, interstitial and
// rewarded loads and shows, retries, and the notifications.
#include "ads/MaxAdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/ConsentGate.h"
#include "ads/MaxCallerManager.h"
#include "ads/maxAppOpen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/BidderSdk.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/services/Services.h"

using platform::AdError;
using platform::AdInfo;
using platform::AdSize;
using platform::BannerPosition;
using platform::BidError;
using platform::BidResponse;
using platform::Time;

// Control runs from consent to SDK start-up, and from the SDK's initialised event to the set-up of
// each format in use. From then on the work is event-driven: a show call uses what is already
// loaded, and the hidden, failed-to-display and load-failed events of full-screen ads bring about
// the next load. Interstitials and rewarded videos share one load path and one retry counter,
// while banners have their own path and the BannerAvailable flag. Handlers are added once per
// format, noted in a flag, and removed by the same flags on destruction.
STUNT_REGISTER_COMPONENT(MaxAdsManager, "MaxAdsManager")

namespace {
// Amazon asks for these sizes; banners follow the SDK's tablet test.
constexpr AdSize kTabletBanner{728, 90};
constexpr AdSize kPhoneBanner{320, 50};
constexpr AdSize kVideo{320, 480};
constexpr int kMaxBackoffExponent = 6;

// Static members belong to no scene or object, so the function that empties them is registered
// here: it drops the instance and the subscribers of the static completion event.
const bool g_maxAdsManagerRegistered = platform::ProcessStatics::Register("MaxAdsManager", [] {
  MaxAdsManager::Instance = nullptr;
  MaxAdsManager::OnRewardedAdCompletedForMultiplayer.Clear();
});
}  // namespace

void MaxAdsManager::Describe(platform::TypeBuilder<MaxAdsManager>& t) {
  (void)g_maxAdsManagerRegistered;
  // The retry code passes "LoadInterstitial" and "LoadRewardedAd" to Schedule as strings, so those
  // names must stay in step with this table; the compiler does not check them.
  t.Method("ShowBanner", &MaxAdsManager::ShowBanner);
  t.Method("HideBanner", &MaxAdsManager::HideBanner);
  t.Method("DestroyBanner", &MaxAdsManager::DestroyBanner);
  t.Method("ShowInterstitial", &MaxAdsManager::ShowInterstitial);
  // ShowRewarded is overloaded, so its address alone is ambiguous; the cast picks the form without
  // arguments.
  t.Method("ShowRewarded", static_cast<void (MaxAdsManager::*)()>(&MaxAdsManager::ShowRewarded));
  t.Method("LoadInterstitial", &MaxAdsManager::LoadInterstitial);
  t.Method("LoadRewardedAd", &MaxAdsManager::LoadRewardedAd);
}

void MaxAdsManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  // Keys, unit ids and slot ids are left out here because OnCreate fills them from the build
  // settings.
  v("UsedBanner", UsedBanner);
  v("UsedInterstitial", UsedInterstitial);
  v("UsedRewarded", UsedRewarded);
  v("UseAmazon", UseAmazon);
  v("BannerAvailable", BannerAvailable);
  v("retryAttempt", retryAttempt);
}

// ---------------------------------------------------------------------------------------------
// Start-up.

void MaxAdsManager::OnCreate() {
  // Only the first manager takes the Instance slot. A later copy is not destroyed; it still reads
  // its settings below, but OnStart leaves it idle. Only an object without a parent is kept across
  // scenes.
  if (!Instance) {
    Instance = this;
    if (!gameObject().transform().parent()) world().KeepAcrossScenes(gameObject());
  }
  const platform::BuildSettings& settings = world().services().buildSettings;
  MaxKey = settings.SdkKey("max");
  BanneradUnitId = settings.AdUnitId("max", "banner");
  InterstitialadUnitId = settings.AdUnitId("max", "interstitial");
  RewardedadUnitId = settings.AdUnitId("max", "rewarded");
  Amazonkey = settings.AmazonAppId();
  AmazonBanner = settings.AmazonSlotId("banner");
  AmazonInterstitial = settings.AmazonSlotId("interstitial");
  AmazonRewarded = settings.AmazonSlotId("rewarded");
  auto& sdks = world().System<platform::AdSdks>();
  // Both SDK pointers are set here, before OnStart, and the methods below rely on them; only
  // IsRewardedAdAvailable and Unregister test max_ for null.
  max_ = &sdks.mediation();
  amazon_ = &sdks.bidder();
}

void MaxAdsManager::OnStart() {
  // Only the first manager drives the SDK; a later copy would initialise it twice.
  if (Instance != this) return;
  // An answer stored in the preferences may open the gate at once, so this has to come before the
  // IsOpen test; otherwise a returning player would take the waiting route.
  ConsentGate::OpenIfAnsweredBefore(world().services().preferences);
  if (ConsentGate::IsOpen()) {
    StartSdk();
  } else {
    StartRoutine(StartAfterConsent());
  }
}

platform::Routine MaxAdsManager::StartAfterConsent() {
  // The routine is resumed by the gate's state, not by an event, so whatever opens the gate need
  // not know about this manager.
  co_await platform::Until([] { return ConsentGate::IsOpen(); });
  platform::Log::Info("MaxSdk: the consent question is answered; starting the ad networks");
  StartSdk();
}

void MaxAdsManager::StartSdk() {
  // The bidder is set up ahead of the mediation SDK because the first loads, started from
  // OnSdkInitialized, already ask it for bids.
  if (UseAmazon) {
    amazon_->Initialize(Amazonkey);
    amazon_->SetMediationNetwork(platform::MediationNetwork::Max);
  }
  // The handler is added before Initialize so that the completion event cannot be missed, however
  // soon it is raised. The flag tells Unregister that there is a handler to remove.
  max_->InitializedEvent().Add(this, &MaxAdsManager::OnSdkInitialized);
  initRegistered_ = true;
  max_->SetSdkKey(MaxKey);
  max_->Initialize();
}

void MaxAdsManager::OnDestroy() {
  Unregister();
}

void MaxAdsManager::OnSdkInitialized(const platform::MediationConfiguration&) {
  // Ad units are set up here and not in StartSdk because they need an initialised SDK. Each call
  // returns at once if its format is switched off, and both full-screen calls also start the first
  // load.
  InitializeInterstitialAds();
  InitializeBannerAds();
  InitializeRewardedAds();
  if (maxAppOpen::Instance) {
    // The app-open manager is told through this flag that initialisation is complete; without an
    // instance there is only the warning, and the other formats carry on.
    maxAppOpen::Instance->thread = true;
  } else {
    platform::Log::Warning("maxAppOpen Instance Not Found !");
  }
  platform::Log::Info("MaxSdk: Initialize");
}

// ---------------------------------------------------------------------------------------------
// Banner.

void MaxAdsManager::InitializeBannerAds() {
  if (!UsedBanner) return;
  if (!UseAmazon) {
    max_->CreateBanner(BanneradUnitId, BannerPosition::TopCenter);
  } else {
    // The size requested from the bidder follows the device: 728 x 90 on a tablet, 320 x 50
    // otherwise.
    const AdSize size = max_->IsTablet() ? kTabletBanner : kPhoneBanner;
    // The bidder answers through callbacks, by which time this manager may have been destroyed.
    // They therefore capture a Ref and test it before touching any member.
    platform::Ref<MaxAdsManager> self(this);
    amazon_->RequestBannerBid(
        AmazonBanner, size,
        [self](const BidResponse& response) {
          if (!self || self->BanneradUnitId.empty()) return;
          // The bid has to be attached before CreateBanner, as creating the banner starts its load
          // and a later extra would miss that request.
          self->max_->SetLocalExtraParameter(self->BanneradUnitId, "amazon_ad_response", response);
          self->max_->CreateBanner(self->BanneradUnitId, BannerPosition::TopCenter);
        },
        [self](const BidError& error) {
          if (!self || self->BanneradUnitId.empty()) return;
          // A failed bid does not cost the banner: the error is handed over in place of the
          // response and the banner is created all the same.
          self->max_->SetLocalExtraParameter(self->BanneradUnitId, "amazon_ad_error", error);
          self->max_->CreateBanner(self->BanneradUnitId, BannerPosition::TopCenter);
        });
  }
  max_->SetBannerExtraParameter(BanneradUnitId, "adaptive_banner", "false");
  max_->SetBannerBackgroundColor(BanneradUnitId, platform::Color{0, 0, 0, 1});
  // Banners are created again whenever one is shown before it loaded; the handlers are
  // registered once, so a late load is not reported twice.
  if (bannerRegistered_) return;
  bannerRegistered_ = true;
  platform::MediationAdEvents& e = max_->BannerEvents();
  e.loaded.Add(this, &MaxAdsManager::OnBannerAdLoadedEvent);
  e.loadFailed.Add(this, &MaxAdsManager::OnBannerAdLoadFailedEvent);
  e.clicked.Add(this, &MaxAdsManager::OnBannerAdClickedEvent);
  e.revenuePaid.Add(this, &MaxAdsManager::OnBannerAdRevenuePaidEvent);
  e.expanded.Add(this, &MaxAdsManager::OnBannerAdExpandedEvent);
  e.collapsed.Add(this, &MaxAdsManager::OnBannerAdCollapsedEvent);
}

void MaxAdsManager::ShowBanner() {
  if (!UsedBanner) return;
  // A loaded banner is shown directly. Otherwise this call only starts another creation, and
  // OnBannerAdLoadedEvent merely sets the flag, so the caller has to ask again once the banner has
  // loaded.
  if (BannerAvailable) {
    max_->ShowBanner(BanneradUnitId);
  } else {
    InitializeBannerAds();
  }
}

void MaxAdsManager::HideBanner() {
  if (!UsedBanner) return;
  max_->HideBanner(BanneradUnitId);
}

void MaxAdsManager::DestroyBanner() {
  if (!UsedBanner) return;
  // Clearing the flag sends the next ShowBanner through InitializeBannerAds, since the destroyed
  // banner can no longer be shown.
  BannerAvailable = false;
  max_->DestroyBanner(BanneradUnitId);
}

void MaxAdsManager::OnBannerAdLoadedEvent(const AdInfo&) {
  BannerAvailable = true;
}
void MaxAdsManager::OnBannerAdLoadFailedEvent(const AdError&) {}
void MaxAdsManager::OnBannerAdClickedEvent(const AdInfo&) {}
void MaxAdsManager::OnBannerAdRevenuePaidEvent(const AdInfo&) {}
void MaxAdsManager::OnBannerAdExpandedEvent(const AdInfo&) {}
void MaxAdsManager::OnBannerAdCollapsedEvent(const AdInfo&) {}

// ---------------------------------------------------------------------------------------------
// Full-screen loads.

void MaxAdsManager::LoadWithBid(bool rewarded) {
  // Shared load path of both full-screen formats; `rewarded` selects the ad unit, the bidder slot
  // and the SDK call together, so that they always match.
  const std::string& unit = rewarded ? RewardedadUnitId : InterstitialadUnitId;
  if (!UseAmazon) {
    if (rewarded) {
      max_->LoadRewardedAd(unit);
    } else {
      max_->LoadInterstitial(unit);
    }
    return;
  }
  platform::Ref<MaxAdsManager> self(this);
  // Takes the manager as a parameter instead of capturing this, so the callbacks can pass the one
  // they have just checked through their Ref.
  auto load = [rewarded](MaxAdsManager& m) {
    if (rewarded) {
      m.max_->LoadRewardedAd(m.RewardedadUnitId);
    } else {
      m.max_->LoadInterstitial(m.InterstitialadUnitId);
    }
  };
  amazon_->RequestVideoBid(
      rewarded ? AmazonRewarded : AmazonInterstitial, kVideo,
      [self, rewarded, load](const BidResponse& response) {
        if (!self) return;
        // The id is read again through self because `unit` is a reference into a manager that may
        // be gone when the answer arrives.
        const std::string& id = rewarded ? self->RewardedadUnitId : self->InterstitialadUnitId;
        // As with the banner, the extra goes in before the load that is to use it.
        self->max_->SetLocalExtraParameter(id, "amazon_ad_response", response);
        load(*self);
      },
      [self, rewarded, load](const BidError& error) {
        if (!self) return;
        const std::string& id = rewarded ? self->RewardedadUnitId : self->InterstitialadUnitId;
        // Without a bid the load still goes ahead, carrying the error, so trouble at the bidder
        // does not stop the mediation from filling the unit.
        self->max_->SetLocalExtraParameter(id, "amazon_ad_error", error);
        load(*self);
      });
}

void MaxAdsManager::ScheduleRetry(const char* method) {
  // The counter goes up before the delay is worked out: the first failure after a success waits
  // 2^1 = 2 seconds, the third 2^3 = 8, and from the sixth on the exponent stays at 6, which gives
  // 64. Interstitial and rewarded failures both count, so one failure of each in a row gives
  // delays of 2 and 4 seconds, and a successful load of either resets the count.
  ++retryAttempt;
  const float delay =
      std::pow(2.0f, static_cast<float>(std::min(kMaxBackoffExponent, retryAttempt)));
  // The name must be one registered in Describe; the callers pass the load method of their own
  // format.
  Schedule(method, delay);
}

void MaxAdsManager::SuppressNextAppOpen() {
  // Has to run before the show call, so that the flag is already set when the ad covers the game.
  if (maxAppOpen::Instance) {
    maxAppOpen::Instance->isshowingad = true;
  } else {
    platform::Log::Warning("maxAppOpen Instance Not Found !");
  }
}

// ---------------------------------------------------------------------------------------------
// Interstitial.

void MaxAdsManager::InitializeInterstitialAds() {
  if (!UsedInterstitial) return;
  // The flag keeps a repeated call from adding the handlers twice, which would run each of them
  // twice per event; the load below is started on each call.
  if (!interstitialRegistered_) {
    interstitialRegistered_ = true;
    platform::MediationAdEvents& e = max_->InterstitialEvents();
    e.loaded.Add(this, &MaxAdsManager::OnInterstitialLoadedEvent);
    e.loadFailed.Add(this, &MaxAdsManager::OnInterstitialLoadFailedEvent);
    e.displayed.Add(this, &MaxAdsManager::OnInterstitialDisplayedEvent);
    e.clicked.Add(this, &MaxAdsManager::OnInterstitialClickedEvent);
    e.hidden.Add(this, &MaxAdsManager::OnInterstitialHiddenEvent);
    e.displayFailed.Add(this, &MaxAdsManager::OnInterstitialAdFailedToDisplayEvent);
  }
  LoadInterstitial();
}

void MaxAdsManager::LoadInterstitial() {
  if (!UsedInterstitial) return;
  LoadWithBid(false);
}

void MaxAdsManager::ShowInterstitial() {
  if (!UsedInterstitial) return;
  // When nothing is ready the request turns into a load and is not remembered: the ad that arrives
  // later waits for the next ShowInterstitial.
  if (max_->IsInterstitialReady(InterstitialadUnitId)) {
    SuppressNextAppOpen();
    max_->ShowInterstitial(InterstitialadUnitId);
  } else {
    LoadInterstitial();
  }
}

void MaxAdsManager::OnInterstitialLoadedEvent(const AdInfo&) {
  retryAttempt = 0;
}

void MaxAdsManager::OnInterstitialLoadFailedEvent(const AdError&) {
  // Puts the game back to normal speed, so a failed load cannot leave it halted during the wait
  // for the retry.
  world().time().SetTimeScale(1);
  ScheduleRetry("LoadInterstitial");
}

void MaxAdsManager::OnInterstitialDisplayedEvent(const AdInfo&) {
  // Slows the game to the smallest scale while the ad covers it; OnInterstitialHiddenEvent is the
  // counterpart that sets the scale back to 1.
  world().time().SetTimeScale(Time::kSmallestScale);
}

void MaxAdsManager::OnInterstitialClickedEvent(const AdInfo&) {}

void MaxAdsManager::OnInterstitialHiddenEvent(const AdInfo&) {
  world().time().SetTimeScale(1);
  // The ad just shown is used up, so the next one is fetched now to be ready by the following
  // request.
  LoadInterstitial();
}

void MaxAdsManager::OnInterstitialAdFailedToDisplayEvent(const AdError&, const AdInfo&) {
  // The failed ad is replaced straight away, without the back-off, which is for failed loads only.
  LoadInterstitial();
}

// ---------------------------------------------------------------------------------------------
// Rewarded.

void MaxAdsManager::InitializeRewardedAds() {
  if (!UsedRewarded) return;
  // Same pattern as the interstitials, with the reward event in addition; that event, not the
  // hidden one, is what pays the player.
  if (!rewardedRegistered_) {
    rewardedRegistered_ = true;
    platform::MediationAdEvents& e = max_->RewardedEvents();
    e.loaded.Add(this, &MaxAdsManager::OnRewardedAdLoadedEvent);
    e.loadFailed.Add(this, &MaxAdsManager::OnRewardedAdLoadFailedEvent);
    e.displayed.Add(this, &MaxAdsManager::OnRewardedAdDisplayedEvent);
    e.clicked.Add(this, &MaxAdsManager::OnRewardedAdClickedEvent);
    e.revenuePaid.Add(this, &MaxAdsManager::OnRewardedAdRevenuePaidEvent);
    e.hidden.Add(this, &MaxAdsManager::OnRewardedAdHiddenEvent);
    e.displayFailed.Add(this, &MaxAdsManager::OnRewardedAdFailedToDisplayEvent);
    e.rewardReceived.Add(this, &MaxAdsManager::OnRewardedAdReceivedRewardEvent);
  }
  LoadRewardedAd();
}

void MaxAdsManager::LoadRewardedAd() {
  if (!UsedRewarded) return;
  LoadWithBid(true);
}

bool MaxAdsManager::IsRewardedAdAvailable() const {
  // The null test covers a call made before OnCreate has set the SDK pointer.
  return max_ && max_->IsRewardedAdReady(RewardedadUnitId);
}

void MaxAdsManager::ShowRewarded() {
  // Unlike ShowInterstitial, an unready video starts no load here; loads come from the
  // initialisation, the hidden and failed-to-display events and the scheduled retry.
  if (!UsedRewarded || !max_->IsRewardedAdReady(RewardedadUnitId)) return;
  SuppressNextAppOpen();
  max_->ShowRewardedAd(RewardedadUnitId);
}

void MaxAdsManager::ShowRewarded(const std::function<void()>&) {
  // Forwards to the form without arguments, so callers must subscribe to a completion event to
  // learn of the reward.
  ShowRewarded();
}

void MaxAdsManager::OnRewardedAdLoadedEvent(const AdInfo&) {
  retryAttempt = 0;
}

void MaxAdsManager::OnRewardedAdLoadFailedEvent(const AdError&) {
  ScheduleRetry("LoadRewardedAd");
}

void MaxAdsManager::OnRewardedAdDisplayedEvent(const AdInfo&) {
  world().time().SetTimeScale(Time::kSmallestScale);
}

void MaxAdsManager::OnRewardedAdClickedEvent(const AdInfo&) {}
void MaxAdsManager::OnRewardedAdRevenuePaidEvent(const AdInfo&) {}

void MaxAdsManager::OnRewardedAdHiddenEvent(const AdInfo&) {
  // Ends the halt begun by OnRewardedAdDisplayedEvent. This runs whether or not a reward was
  // received, so closing the video early also restores the speed.
  world().time().SetTimeScale(1);
  LoadRewardedAd();
}

void MaxAdsManager::OnRewardedAdFailedToDisplayEvent(const AdError&, const AdInfo&) {
  LoadRewardedAd();
}

void MaxAdsManager::OnRewardedAdReceivedRewardEvent(const platform::AdReward&, const AdInfo&) {
  // Exactly one event is raised per reward. MaxCallerManager sets isrewardedForMode just before it
  // shows the video, so the flag describes the video now paying out; without a caller manager the
  // ordinary event is used.
  if (MaxCallerManager::instance && MaxCallerManager::instance->isrewardedForMode) {
    OnRewardedAdCompletedForMultiplayer.Invoke();
  } else {
    OnRewardedAdCompletedEvent.Invoke();
  }
}

// ---------------------------------------------------------------------------------------------

void MaxAdsManager::Unregister() {
  // max_ is still null if OnCreate never ran, and then nothing can have been registered. Each
  // block below mirrors the Add calls of its format, so a handler added there needs its Remove
  // here, or the SDK would keep calling a destroyed manager.
  if (!max_) return;
  if (initRegistered_) max_->InitializedEvent().Remove(this, &MaxAdsManager::OnSdkInitialized);
  if (bannerRegistered_) {
    platform::MediationAdEvents& e = max_->BannerEvents();
    e.loaded.Remove(this, &MaxAdsManager::OnBannerAdLoadedEvent);
    e.loadFailed.Remove(this, &MaxAdsManager::OnBannerAdLoadFailedEvent);
    e.clicked.Remove(this, &MaxAdsManager::OnBannerAdClickedEvent);
    e.revenuePaid.Remove(this, &MaxAdsManager::OnBannerAdRevenuePaidEvent);
    e.expanded.Remove(this, &MaxAdsManager::OnBannerAdExpandedEvent);
    e.collapsed.Remove(this, &MaxAdsManager::OnBannerAdCollapsedEvent);
  }
  if (interstitialRegistered_) {
    platform::MediationAdEvents& e = max_->InterstitialEvents();
    e.loaded.Remove(this, &MaxAdsManager::OnInterstitialLoadedEvent);
    e.loadFailed.Remove(this, &MaxAdsManager::OnInterstitialLoadFailedEvent);
    e.displayed.Remove(this, &MaxAdsManager::OnInterstitialDisplayedEvent);
    e.clicked.Remove(this, &MaxAdsManager::OnInterstitialClickedEvent);
    e.hidden.Remove(this, &MaxAdsManager::OnInterstitialHiddenEvent);
    e.displayFailed.Remove(this, &MaxAdsManager::OnInterstitialAdFailedToDisplayEvent);
  }
  if (rewardedRegistered_) {
    platform::MediationAdEvents& e = max_->RewardedEvents();
    e.loaded.Remove(this, &MaxAdsManager::OnRewardedAdLoadedEvent);
    e.loadFailed.Remove(this, &MaxAdsManager::OnRewardedAdLoadFailedEvent);
    e.displayed.Remove(this, &MaxAdsManager::OnRewardedAdDisplayedEvent);
    e.clicked.Remove(this, &MaxAdsManager::OnRewardedAdClickedEvent);
    e.revenuePaid.Remove(this, &MaxAdsManager::OnRewardedAdRevenuePaidEvent);
    e.hidden.Remove(this, &MaxAdsManager::OnRewardedAdHiddenEvent);
    e.displayFailed.Remove(this, &MaxAdsManager::OnRewardedAdFailedToDisplayEvent);
    e.rewardReceived.Remove(this, &MaxAdsManager::OnRewardedAdReceivedRewardEvent);
  }
  // With the flags cleared, a second call removes nothing.
  initRegistered_ = bannerRegistered_ = interstitialRegistered_ = rewardedRegistered_ = false;
}
