// maxAppOpen: loading and showing app-open ads on the main thread, and the return-to-game rule.
#include "ads/maxAppOpen.h"

#include <utility>

#include "ads/AppOpenTurns.h"
#include "ads/KeepFirstInstance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/services/Services.h"

using platform::AdError;
using platform::AdInfo;
using platform::Log;

// Drives app-open ads with flags: SDK events and application pauses set them, and OnFrame acts on
// them by loading or showing. A loaded ad is either shown on the next frame or held for the
// player's next return, depending on `holdNextLoad_`. Showing also needs a turn from
// `AppOpenTurns`, which is shared with other ad managers.
STUNT_REGISTER_COMPONENT(maxAppOpen, "maxAppOpen")

namespace {
const bool g_maxAppOpenRegistered =
    platform::ProcessStatics::Register("maxAppOpen", [] { maxAppOpen::Instance = nullptr; });
}  // namespace

void maxAppOpen::Describe(platform::TypeBuilder<maxAppOpen>& t) {
  (void)g_maxAppOpenRegistered;
  t.Method("LoadAppOpenAd", &maxAppOpen::LoadAppOpenAd);
  t.Method("ShowAppOpenAdIfReady", &maxAppOpen::ShowAppOpenAdIfReady);
  t.Method("ShowAddAPPStart", &maxAppOpen::ShowAddAPPStart);
}

void maxAppOpen::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("sameinit", sameinit);
  v("Firebaseremote", Firebaseremote);
  v("isAppOpenAdLoaded", isAppOpenAdLoaded);
  v("isAppOpenAdShown", isAppOpenAdShown);
  v("startAppopen", startAppopen);
  v("thread", thread);
  v("isshowingad", isshowingad);
}

void maxAppOpen::OnCreate() {
  if (!KeepFirstInstance(*this, Instance)) return;
  AppOpenID = world().services().buildSettings.AdUnitId("max", "appOpen");
  max_ = &world().System<platform::AdSdks>().mediation();
}

void maxAppOpen::OnStart() {
  // A duplicate left OnCreate early, so its `max_` is still null and must not be used here.
  if (Instance != this) return;
  platform::MediationAdEvents& e = max_->AppOpenEvents();
  e.loaded.Add(this, &maxAppOpen::OnAppOpenLoadedEvent);
  e.loadFailed.Add(this, &maxAppOpen::OnAppOpenAdLoadFailedEvent);
  e.displayed.Add(this, &maxAppOpen::OnAppOpenAdDisplayedEvent);
  e.displayFailed.Add(this, &maxAppOpen::OnAppOpenAdFailedToDisplayEvent);
  e.hidden.Add(this, &maxAppOpen::OnAppOpenAdHiddenEvent);
  e.clicked.Add(this, &maxAppOpen::OnAppOpenAdClickedEvent);
  e.revenuePaid.Add(this, &maxAppOpen::OnAppOpenAdRevenuePaidEvent);
  registered_ = true;
  StartRoutine(ShowAddAPPStart());
}

void maxAppOpen::OnDestroy() {
  // Only an instance that finished OnStart has handlers to remove; for a duplicate `max_` is null.
  // Each Remove mirrors an Add in OnStart, so the two lists must change together.
  if (!registered_) return;
  platform::MediationAdEvents& e = max_->AppOpenEvents();
  e.loaded.Remove(this, &maxAppOpen::OnAppOpenLoadedEvent);
  e.loadFailed.Remove(this, &maxAppOpen::OnAppOpenAdLoadFailedEvent);
  e.displayed.Remove(this, &maxAppOpen::OnAppOpenAdDisplayedEvent);
  e.displayFailed.Remove(this, &maxAppOpen::OnAppOpenAdFailedToDisplayEvent);
  e.hidden.Remove(this, &maxAppOpen::OnAppOpenAdHiddenEvent);
  e.clicked.Remove(this, &maxAppOpen::OnAppOpenAdClickedEvent);
  e.revenuePaid.Remove(this, &maxAppOpen::OnAppOpenAdRevenuePaidEvent);
  registered_ = false;
}

platform::Routine maxAppOpen::ShowAddAPPStart() {
  co_await platform::Until([this] { return isAppOpenAdLoaded; });
  ShowAppOpenAdIfReady();
}

void maxAppOpen::OnFrame() {
  if (Instance != this) return;
  if (thread) {
    thread = false;
    // Consumes the return, so one return releases at most one held ad. A request that came from a
    // closed ad or a failed display leaves this false.
    const bool back = std::exchange(returned_, false);
    if (heldAdReady_ && max_ && max_->IsAppOpenAdReady(AppOpenID)) {
      // The ad kept since the last one is shown on the player's return, and waits otherwise.
      if (back) {
        heldAdReady_ = false;
        // Only marks the ad as loaded; the branch below shows it on a following frame, since this
        // one went to the `thread` request.
        isAppOpenAdLoaded = true;
      }
    } else {
      // Nothing usable is held, or the held ad is no longer ready, so the mark is dropped and a
      // new ad requested.
      heldAdReady_ = false;
      LoadAppOpenAd();
    }
  } else if (isAppOpenAdLoaded) {
    isAppOpenAdLoaded = false;
    ShowAppOpenAdIfReady();
  }
}

void maxAppOpen::LoadAppOpenAd() {
  if (max_) max_->LoadAppOpenAd(AppOpenID);
}

void maxAppOpen::ShowAppOpenAdIfReady() {
  if (!max_) return;
  if (!max_->IsAppOpenAdReady(AppOpenID)) {
    LoadAppOpenAd();
    return;
  }
  // Claimed only after the ad is known to be ready, so a turn isn't used up while there is nothing
  // to show.
  if (!AppOpenTurns::Claim()) {
    heldAdReady_ = true;  // another manager's ad was shown for this turn: keep this one
    return;
  }
  startAppopen = true;
  max_->ShowAppOpenAd(AppOpenID);
}

void maxAppOpen::OnApplicationPause(bool paused) {
  if (Instance != this) return;
  Log::Info("EnterApplicationPause", isshowingad);
  // No return-to-game ads before the first app-open ad of the run has been shown.
  if (!startAppopen) return;
  Log::Info("AppOpen: application ", paused ? "paused" : "resumed");
  if (paused) return;
  // A return from our own ad only clears the flag; the one after it counts. For example, closing
  // an app-open ad resumes the game with `isshowingad` true and loads nothing here, while leaving
  // and coming back later finds it false and sets `thread` and `returned_`.
  if (!isshowingad) {
    Log::Info("AppOpen: back in the game");
    Log::Info("AppOpen: loading an app-open ad");
    Log::Info("threadtrue7");
    AppOpenTurns::Returned(static_cast<uint64_t>(world().time().frameCount()));
    thread = true;
    returned_ = true;
    // If no held ad is ready, the load made for this return must show on arrival instead of being
    // held for another one.
    holdNextLoad_ = false;
  } else {
    Log::Info("EnterApplicationPause1");
    isshowingad = false;
  }
}

void maxAppOpen::OnAppOpenLoadedEvent(const AdInfo&) {
  Log::Info("Zezudar: OnAppOpenLoadedEvent");
  if (holdNextLoad_) {
    holdNextLoad_ = false;
    heldAdReady_ = true;
    return;
  }
  isAppOpenAdLoaded = true;
}

// Changes no flag, so a pending `holdNextLoad_` still applies to the next load that succeeds.
void maxAppOpen::OnAppOpenAdLoadFailedEvent(const AdError&) {
  Log::Info("Zezudar: _onAppOpenAdLoadFailedEvent");
}

void maxAppOpen::OnAppOpenAdDisplayedEvent(const AdInfo&) {
  isshowingad = true;
  // From now until the player's next return, a load that finishes is kept for that return,
  // whether it lands before or after this ad's hidden notification.
  holdNextLoad_ = true;
  Log::Info("Zezudar: _onAppOpenAdDisplayedEvent");
  isAppOpenAdShown = true;
}

void maxAppOpen::OnAppOpenAdFailedToDisplayEvent(const AdError&, const AdInfo&) {
  Log::Info("Zezudar: _onAppOpenAdFailedToDisplayEvent");
  // The turn was claimed before the show call, so it is given back when nothing appeared; `thread`
  // then has the next frame look for a replacement.
  AppOpenTurns::Release();
  thread = true;
}

void maxAppOpen::OnAppOpenAdHiddenEvent(const AdInfo&) {
  Log::Info("Zezudar: _onAppOpenAdHiddenEvent");
  thread = true;
  // Set again because a return to the game while the ad was still up may have cleared it.
  holdNextLoad_ = true;
  isAppOpenAdShown = false;
}

void maxAppOpen::OnAppOpenAdClickedEvent(const AdInfo&) {
  Log::Info("Zezudar: _onAppOpenAdClickedEvent");
}

void maxAppOpen::OnAppOpenAdRevenuePaidEvent(const AdInfo&) {
  Log::Info("Zezudar: _onAppOpenAdRevenuePaidEvent");
}
