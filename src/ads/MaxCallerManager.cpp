// MaxCallerManager: the single instance and the reachability and memory gates.
#include "ads/MaxCallerManager.h"

#include "ads/FacadeLevelAds.h"
#include "ads/MaxAdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Stands between the screens and MaxAdsManager: each request is checked for a connection, then the
// manager is looked up, and only then is the call passed on. A request that fails a check is
// dropped, not queued. The kept instance also installs the ad service that level scenes use, and
// its isrewardedForMode flag is read back by MaxAdsManager when a video pays.
STUNT_REGISTER_COMPONENT(MaxCallerManager, "MaxCallerManager")

namespace {
// Devices with 1 GB or less never see an interstitial.
constexpr int kInterstitialMemoryMB = 1024;

// Registers the function that empties the static instance, which belongs to no scene.
const bool g_maxCallerManagerRegistered = platform::ProcessStatics::Register(
    "MaxCallerManager", [] { MaxCallerManager::instance = nullptr; });
}  // namespace

void MaxCallerManager::Describe(platform::TypeBuilder<MaxCallerManager>& t) {
  (void)g_maxCallerManagerRegistered;
  t.Method("showBannerAd", &MaxCallerManager::showBannerAd);
  t.Method("hideBannerAd", &MaxCallerManager::hideBannerAd);
  t.Method("destroyBannerAd", &MaxCallerManager::destroyBannerAd);
  t.Method("showInterstitialAd", &MaxCallerManager::showInterstitialAd);
  // The cast selects the overload without arguments, which pays through the ordinary event.
  t.Method("showRewardedVideoAd",
           static_cast<void (MaxCallerManager::*)()>(&MaxCallerManager::showRewardedVideoAd));
  t.Method("SdkInitializationCompletedEvent", &MaxCallerManager::SdkInitializationCompletedEvent);
}

void MaxCallerManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("memory", memory);
  v("isrewardedForMode", isrewardedForMode);
  v("selectedcar", selectedcar);
  v("selectedcarnumber", selectedcarnumber);
  v("_isRewardedAvailable", _isRewardedAvailable);
  v("_isBannerAvailable", _isBannerAvailable);
}

void MaxCallerManager::OnCreate() {
  // A later copy returns here before it can replace the instance or install a second ad service.
  if (instance && instance != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossScenes(gameObject());
  LevelAds::Install(std::make_shared<FacadeLevelAds>());
}

void MaxCallerManager::OnStart() {
  // Until this has run, memory keeps its default of 0, which the interstitial gate treats as too
  // little.
  memory = world().services().device.SystemMemoryMB();
}

bool MaxCallerManager::Online() const {
  // Any kind of connection counts; only NotReachable blocks a request.
  return world().services().device.Reachability() != platform::InternetReachability::NotReachable;
}

MaxAdsManager* MaxCallerManager::Max() {
  MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (!max) platform::Log::Warning("MaxAdsManager Instance Not Found !");
  return max;
}

void MaxCallerManager::showBannerAd() {
  if (!Online()) return;
  if (MaxAdsManager* max = Max()) max->ShowBanner();
}

void MaxCallerManager::hideBannerAd() {
  if (!Online()) return;
  if (MaxAdsManager* max = Max()) max->HideBanner();
}

void MaxCallerManager::destroyBannerAd() {
  if (!Online()) return;
  if (MaxAdsManager* max = Max()) max->DestroyBanner();
}

void MaxCallerManager::showInterstitialAd() {
  if (!Online()) return;
  platform::Log::Info("show insterstial");
  // The limit itself is excluded: a device reporting 1024 is refused, one reporting 1025 passes.
  if (memory <= kInterstitialMemoryMB) return;
  platform::Log::Info("greter 1024");
  if (MaxAdsManager* max = Max()) max->ShowInterstitial();
}

void MaxCallerManager::showRewardedVideoAd(bool isForModeUnlock) {
  if (!Online()) return;
  MaxAdsManager* max = Max();
  if (!max) return;
  // Checked before the flag below is touched, so a refused request leaves the flag of an earlier
  // video as it was.
  if (!max->IsRewardedAdAvailable()) {
    platform::Log::Info("Rewarded Video Not Available");
    return;
  }
  // Must be set before the show call, as the reward handler reads it to choose the event. It is
  // written for each video, so an ordinary one clears the true left by a mode unlock.
  isrewardedForMode = isForModeUnlock;
  max->ShowRewarded();
}

// The ad layer reports its errors as notifications and never throws, so the form without an
// argument has nothing extra to catch.
void MaxCallerManager::showRewardedVideoAd() {
  showRewardedVideoAd(false);
}
