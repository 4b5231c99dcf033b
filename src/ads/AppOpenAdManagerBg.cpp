// AppOpenAdManagerBg: loads on the SDK's start and on returns, shows once loaded.
#include "ads/AppOpenAdManagerBg.h"

#include "ads/AdMobManager.h"
#include "ads/AppOpenTurns.h"
#include "ads/KeepFirstInstance.h"
#include "ads/maxAppOpen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/services/Services.h"

using platform::Log;

// Works through request flags that OnFrame serves: thread asks for a load and isAppOpenAdLoaded
// asks for a show. AdMobManager can ask for a load through its own flag, and OnApplicationPause
// sets one of the two on a genuine return. An ad that finds the turn taken is held in slot_ for
// the next return. returnFollowsOwnAd_ is gathered before and during the pause and used up on the
// resume, which separates the player's returns from those out of the game's own ads.
STUNT_REGISTER_COMPONENT(AppOpenAdManagerBg, "AppOpenAdManagerBg")

namespace {
const bool g_appOpenAdManagerBgRegistered = platform::ProcessStatics::Register(
    "AppOpenAdManagerBg", [] { AppOpenAdManagerBg::instance = nullptr; });
}  // namespace

void AppOpenAdManagerBg::Describe(platform::TypeBuilder<AppOpenAdManagerBg>& t) {
  (void)g_appOpenAdManagerBgRegistered;
  t.Method("LoadAppOpenAd", &AppOpenAdManagerBg::LoadAppOpenAd);
  t.Method("ShowAdIfAvailable", &AppOpenAdManagerBg::ShowAdIfAvailable);
}

void AppOpenAdManagerBg::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("isTesting", isTesting);
  v("isAppOpenAdLoaded", isAppOpenAdLoaded);
  v("isAppOpenAdShown", isAppOpenAdShown);
  v("startAppopen", startAppopen);
  v("thread", thread);
  v("isshowingad", isshowingad);
}

void AppOpenAdManagerBg::OnCreate() {
  if (!KeepFirstInstance(*this, instance)) return;
  const platform::BuildSettings& settings = world().services().buildSettings;
  APPOPEN_AD_UNIT_ID = settings.AdUnitId("admob", "appOpen");
  APPOPEN_Background_AD_UNIT_ID = settings.AdUnitId("admob", "appOpenBackground");
  TEST_APPOPEN_AD_UNIT_ID = settings.AdUnitId("admob", "appOpenTest");
  sdk_ = &world().System<platform::AdSdks>().mobileAds();
}

void AppOpenAdManagerBg::OnDestroy() {
  // An instance that KeepFirstInstance turned away has no sdk_ and nothing to destroy.
  if (instance == this && sdk_) slot_.Forget(*sdk_);
}

void AppOpenAdManagerBg::OnFrame() {
  if (instance != this || !sdk_) return;
  if (slot_.TakeLoaded(*sdk_, world().services().clock.UtcNow())) {
    Log::Info("AppOpenLOAD");
    isAppOpenAdLoaded = true;
  }
  TakeShowResults();
  AdMobManager* admob = AdMobManager::adManager.Get();
  // A load request goes before a show. If an ad arrives in the same frame, isAppOpenAdLoaded stays
  // set and the show waits for a frame without a load request.
  if (thread || (admob && admob->threadAdmob())) {
    // Cleared whichever flag asked, so requests from both sides in one frame make a single load.
    if (admob) admob->ClearThreadAdmob();
    Log::Info("AppOpenThreadcalled");
    thread = false;
    LoadAppOpenAd();
  } else if (isAppOpenAdLoaded) {
    // Cleared before the attempt, so a refused show is not retried every frame; a held ad comes
    // back through OnApplicationPause.
    isAppOpenAdLoaded = false;
    ShowAdIfAvailable();
  }
}

void AppOpenAdManagerBg::TakeShowResults() {
  if (slot_.TakeOpened()) {
    isshowingad = true;
    // The return from this ad is the game's own too, for every app-open manager.
    if (maxAppOpen* max = maxAppOpen::Instance.Get()) max->isshowingad = true;
    Log::Info("Displayedappopenad");
    isAppOpenAdShown = true;
  }
  if (slot_.TakeClosed()) {
    Log::Info("Closedappopenad");
    // isshowingad stays set here. The resume clears it, so a close taken before the resume still
    // counts as a return from our own ad.
    isAppOpenAdShown = false;
    slot_.Forget(*sdk_);
  }
  if (slot_.TakeFailedToPresent()) {
    // Undoes the mark set ahead of the show: no ad covered the game, and the next real return
    // would otherwise be skipped.
    returnFollowsOwnAd_ = false;
    AppOpenTurns::Release();
    slot_.Forget(*sdk_);
  }
}

void AppOpenAdManagerBg::LoadAppOpenAd() {
  if (!sdk_) return;
  const std::string& unit = isTesting ? TEST_APPOPEN_AD_UNIT_ID : APPOPEN_AD_UNIT_ID;
  Log::Info("AppOpenLOADING THE AD");
  slot_.Load(*sdk_, unit, platform::AdRequest{}, Orientation);
  Log::Info("isAppOpenAdLoadednew");
}

bool AppOpenAdManagerBg::IsOpenAppAdAvailable() const {
  return sdk_ && slot_.Available(*sdk_, world().services().clock.UtcNow());
}

void AppOpenAdManagerBg::ShowAdIfAvailable() {
  Log::Info("AppOpenShowADifAvailable");
  if (!IsOpenAppAdAvailable() || isAppOpenAdShown) return;
  if (!AppOpenTurns::Claim()) {
    heldAdReady_ = true;  // another manager's ad was shown for this turn: keep this one
    return;
  }
  heldAdReady_ = false;
  // Opens the return handling in OnApplicationPause, which does nothing on a resume until this is
  // set.
  startAppopen = true;
  // The game is paused under the ad before the SDK reports it opened: the return is ours.
  returnFollowsOwnAd_ = true;
  slot_.Show(*sdk_, {"Failedtopresenttheadreason: ", ")"});
  // From the first show on, loads use the background unit, except that isTesting still selects the
  // test unit.
  APPOPEN_AD_UNIT_ID = APPOPEN_Background_AD_UNIT_ID;
}

void AppOpenAdManagerBg::OnApplicationPause(bool paused) {
  if (instance != this) return;
  Log::Info("EnterApplicationPause", isshowingad);
  if (paused) {
    const maxAppOpen* max = maxAppOpen::Instance.Get();
    // Adds to the mark and never clears it, so one set by ShowAdIfAvailable survives even when
    // isshowingad is still false at the pause.
    returnFollowsOwnAd_ = returnFollowsOwnAd_ || isshowingad || (max && max->isshowingad);
  }
  if (!startAppopen) return;
  Log::Info("AppOpenBg: application ", paused ? "paused" : "resumed");
  if (paused) return;
  if (!returnFollowsOwnAd_) {
    Log::Info("AppOpenBg: back in the game");
    Log::Info("AppOpenBg: loading an app-open ad");
    Log::Info("threadtrue7");
    // Frees the turn first, so that the held or newly loaded ad can claim it.
    AppOpenTurns::Returned(static_cast<uint64_t>(world().time().frameCount()));
    // A held ad can expire while waiting: one loaded 5 hours ago fails the 4-hour check, and a
    // fresh load is requested instead.
    if (heldAdReady_ && IsOpenAppAdAvailable()) {
      isAppOpenAdLoaded = true;  // the ad kept since the last one is shown now
    } else {
      thread = true;
    }
    heldAdReady_ = false;
  } else {
    Log::Info("EnterApplicationPause1");
    // Both marks are used up by this return, so the next one counts as the player's own unless
    // another ad sets them again.
    isshowingad = false;
    returnFollowsOwnAd_ = false;
  }
}
