// AppOpenAdManager: a load on regaining focus, shown within its 4 s window.
#include "ads/AppOpenAdManager.h"

#include <utility>

#include "ads/AppOpenTurns.h"
#include "ads/KeepFirstInstance.h"
#include "ads/maxAppOpen.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/services/Services.h"

using platform::Log;

// Handles a return to the game in two steps: regaining focus requests an ad, and a later frame
// shows it if it arrives in time. The SDK's answers wait as flags in slot_ until OnFrame takes
// them, so the state here changes on the main thread. CountdownLimit opens and closes the time
// window that ShowAdIfAvailable checks, and AppOpenTurns decides which manager may show for a
// given return. The flag on maxAppOpen is shared between managers and marks a return that comes
// from one of the game's own ads.
STUNT_REGISTER_COMPONENT(AppOpenAdManager, "AppOpenAdManager")

namespace {
const bool g_appOpenAdManagerRegistered =
    platform::ProcessStatics::Register("AppOpenAdManager", [] {
      AppOpenAdManager::instance = nullptr;
      AppOpenAdManager::shouldShowAd = true;
      AppOpenAdManager::AD_UNIT_ID.clear();
      AppOpenAdManager::BG_AD_UNIT_ID.clear();
    });
// A load answered later than this after the request is not shown.
constexpr double kLoadWindowSeconds = 4;
}  // namespace

void AppOpenAdManager::Describe(platform::TypeBuilder<AppOpenAdManager>& t) {
  (void)g_appOpenAdManagerRegistered;
  t.Method("LoadAd", &AppOpenAdManager::LoadAd);
  t.Method("LoadAdBackground", &AppOpenAdManager::LoadAdBackground);
  t.Method("ShowAdIfAvailable", &AppOpenAdManager::ShowAdIfAvailable);
  t.Method("CountdownLimit", &AppOpenAdManager::CountdownLimit);
}

void AppOpenAdManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("isShowingAd", isShowingAd);
  v("adLoaded", adLoaded);
  v("appMinimized", appMinimized);
  v("loadedWithinTimeLimit", loadedWithinTimeLimit);
}

void AppOpenAdManager::OnCreate() {
  // Runs before the duplicate check, so creating a second instance also sets this static back to
  // true.
  shouldShowAd = true;
  // When this returns early sdk_ stays null, which makes Load do nothing and IsAdAvailable answer
  // false on that instance.
  if (!KeepFirstInstance(*this, instance)) return;
  const platform::BuildSettings& settings = world().services().buildSettings;
  AD_UNIT_ID = settings.AdUnitId("admob", "appOpen");
  BG_AD_UNIT_ID = settings.AdUnitId("admob", "appOpenBackground");
  sdk_ = &world().System<platform::AdSdks>().mobileAds();
}

void AppOpenAdManager::OnDestroy() {
  if (instance == this && sdk_) slot_.Forget(*sdk_);
}

void AppOpenAdManager::OnFrame() {
  if (instance != this || !sdk_) return;
  if (slot_.TakeLoaded(*sdk_, world().services().clock.UtcNow())) {
    adLoaded = true;
    // showWhenLoaded_ holds the choice of the latest Load call. An ad that is not shown here stays
    // in slot_ for a later ShowAdIfAvailable.
    if (showWhenLoaded_) ShowAdIfAvailable();
  }
  TakeShowResults();
}

// Each Take call clears its flag, so a report is handled once. The checks are separate and in this
// order so that an ad opened and closed between two frames still ends with isShowingAd false.
void AppOpenAdManager::TakeShowResults() {
  if (slot_.TakeOpened()) {
    Log::Info("Displayed app open ad");
    isShowingAd = true;
    if (maxAppOpen* max = maxAppOpen::Instance.Get()) max->isshowingad = true;
  }
  if (slot_.TakeClosed()) {
    Log::Info("Closed app open ad");
    isShowingAd = false;
    slot_.Forget(*sdk_);
  }
  if (slot_.TakeFailedToPresent()) {
    // ShowAdIfAvailable claimed the turn before the SDK could fail, so it is given back here. A
    // closed ad keeps its turn, which holds it to one ad per return.
    AppOpenTurns::Release();
    slot_.Forget(*sdk_);
  }
}

void AppOpenAdManager::OnApplicationFocus(bool focused) {
  // Focus lost under this manager's own ad is not recorded, so appMinimized is not set by it and
  // closing the ad does not count as a return.
  if (instance != this || isShowingAd || !shouldShowAd) return;
  if (!focused) {
    appMinimized = true;
    // Decided as the game leaves: the mediation app-open manager clears its flag on the return.
    const maxAppOpen* max = maxAppOpen::Instance.Get();
    returnFollowsOwnAd_ = max && max->isshowingad;
    return;
  }
  // Focus gained without an earlier recorded loss is not a return.
  if (!appMinimized) return;
  appMinimized = false;
  if (returnFollowsOwnAd_) {
    returnFollowsOwnAd_ = false;  // back from our own ad or page: no app-open ad
    return;
  }
  // Must come before the load: it frees the turn that ShowAdIfAvailable claims once the ad
  // arrives.
  AppOpenTurns::Returned(static_cast<uint64_t>(world().time().frameCount()));
  LoadAdBackground();
}

// Unlike the focus path, this one requests nothing; on resume it only tries to show an ad that is
// already stored.
void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (instance != this) return;
  const maxAppOpen* max = maxAppOpen::Instance.Get();
  if (paused) {
    // The return from one of our own ads (an app-open ad of another manager included) shows
    // nothing; decided now, as that manager clears its flag on the return.
    pauseFollowsOwnAd_ = max && max->isshowingad;
    return;
  }
  // The exchange reads and clears the mark together, so one own ad suppresses one resume and not
  // the next.
  if (shouldShowAd && !std::exchange(pauseFollowsOwnAd_, false)) ShowAdIfAvailable();
  shouldShowAd = true;
  Log::Info("showadscall");
}

void AppOpenAdManager::LoadAdBackground() {
  Load(BG_AD_UNIT_ID, "LOAD AD BACKGROUND", true);
}

void AppOpenAdManager::LoadAd(bool playAfterLoad) {
  Load(AD_UNIT_ID, "LOAD AD", playAfterLoad);
}

void AppOpenAdManager::Load(const std::string& adUnitId, const char* logLine, bool showWhenLoaded) {
  if (!sdk_) return;
  const bool personalised = PreferenceKeys::ConsentValue.Get(world().services().preferences) ==
                            PreferenceKeys::kPersonalisedAds;
  platform::AdRequest request;
  // Any stored value other than kPersonalisedAds sends "1", so personalised ads need an explicit
  // choice.
  request.extras.emplace_back("npa", personalised ? "0" : "1");
  Log::Info(logLine);
  // The old countdown has to stop, or it would close the new window early. With requests at 0 s
  // and 3 s, the first would clear the flag at 4 s, one second into the second window; restarted,
  // the window ends at 7 s.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(CountdownLimit());
  showWhenLoaded_ = showWhenLoaded;
  slot_.Load(*sdk_, adUnitId, request, platform::ScreenOrientation::LandscapeLeft);
}

platform::Routine AppOpenAdManager::CountdownLimit() {
  loadedWithinTimeLimit = true;
  co_await platform::Seconds(kLoadWindowSeconds);
  loadedWithinTimeLimit = false;
}

bool AppOpenAdManager::IsAdAvailable() const {
  return sdk_ && slot_.Available(*sdk_, world().services().clock.UtcNow());
}

// The claim comes last because it uses up the turn; claiming before the other checks would block
// the other managers without showing anything. isShowingAd turns true only when OnFrame takes the
// opened report, so until then the claimed turn is what stops a second show.
void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd || !loadedWithinTimeLimit) return;
  if (!AppOpenTurns::Claim()) return;  // another manager's ad was shown for this return
  slot_.Show(*sdk_, {"Failed to present the ad (reason: ", ")"});
}
