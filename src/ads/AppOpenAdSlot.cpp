// AppOpenAdSlot: loads, the age limit and the show callbacks of one app-open ad.
#include "ads/AppOpenAdSlot.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/services/TimeSpan.h"

using platform::Log;

namespace {
// An app-open ad older than this is never shown: the network no longer pays for it.
const platform::TimeSpan kMaxAge = platform::TimeSpan::FromHours(4);
}  // namespace

// Starts a load and returns at once; the result waits in the shared state until TakeLoaded picks
// it up. The callback holds that state by shared_ptr instead of this, so an answer that comes
// after the slot is gone still writes to live memory.
void AppOpenAdSlot::Load(platform::MobileAdsSdk& sdk, std::string_view adUnitId,
                         const platform::AdRequest& request,
                         platform::ScreenOrientation orientation) {
  std::shared_ptr<State> state = state_;
  sdk.LoadFullScreenAd(platform::AdFormat::AppOpen, adUnitId, request, orientation,
                       [state](platform::AdHandle ad, const platform::AdError* error) {
                         if (error) {
                           Log::Info("Failed to load the ad. (reason: ", error->message, ")");
                           state->loadFailed.store(true);
                           return;
                         }
                         state->loaded.store(ad);
                       });
}

bool AppOpenAdSlot::TakeLoaded(platform::MobileAdsSdk& sdk, platform::DateTime now) {
  // The exchange takes the handle and leaves 0, meaning none, so each arrival is reported once.
  const platform::AdHandle loaded = state_->loaded.exchange(0);
  if (!loaded) return false;
  // The replaced ad is destroyed here, since the slot keeps one handle. The comparison protects an
  // ad that is reported again under the same handle.
  if (ad_ && ad_ != loaded) sdk.DestroyFullScreenAd(ad_);
  ad_ = loaded;
  // The age counts from the frame that took the ad, not from the moment the SDK finished loading.
  loadTime_ = now;
  return true;
}

bool AppOpenAdSlot::Available(const platform::MobileAdsSdk& sdk, platform::DateTime now) const {
  // The limit is strict: an ad taken at 10:00 is available at 13:59 and no longer at 14:00.
  return ad_ != 0 && now - loadTime_ < kMaxAge && sdk.CanShowAd(ad_);
}

// Passes ad_ on unchecked, so callers test Available first. The ad stays stored afterwards until
// Forget or a newer load replaces it.
void AppOpenAdSlot::Show(platform::MobileAdsSdk& sdk, PresentFailedLog failedLog) {
  std::shared_ptr<State> state = state_;
  platform::FullScreenAdCallbacks callbacks;
  callbacks.opened = [state] { state->opened.store(true); };
  callbacks.closed = [state] { state->closed.store(true); };
  callbacks.failedToShow = [state, failedLog = std::move(failedLog)](const platform::AdError& e) {
    Log::Info(failedLog.before, e.message, failedLog.after);
    state->failedToPresent.store(true);
  };
  callbacks.impression = [] { Log::Info("Recorded ad impression"); };
  callbacks.paid = [](int64_t valueMicros, const std::string& currency) {
    Log::Info("Received paid event. (currency: ", currency, ", value: ", valueMicros);
  };
  sdk.ShowFullScreenAd(ad_, std::move(callbacks));
}

void AppOpenAdSlot::Forget(platform::MobileAdsSdk& sdk) {
  // ad_ becomes 0 before the destroy call runs, so a second Forget does nothing.
  if (ad_) sdk.DestroyFullScreenAd(std::exchange(ad_, 0));
}
