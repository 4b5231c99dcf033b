// AppOpenAdSlot: one app-open ad of the mobile-ads SDK as an app-open manager holds it — the
// load under way, the loaded ad with its load time, and what the SDK's thread reports about it
// (loaded, failed, shown, closed) as flags the manager takes on the main thread. An ad is
// available while it is younger than 4 hours.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/MobileAdsSdk.h"
#include "platform/services/DateTime.h"

class AppOpenAdSlot {
 public:
  /// The log line of a failed presentation: `before` + the SDK's message + `after`.
  struct PresentFailedLog {
    std::string before;
    std::string after;
  };

  /// Loads an app-open ad; a load error logs "Failed to load the ad. (reason: …)".
  void Load(platform::MobileAdsSdk& sdk, std::string_view adUnitId,
            const platform::AdRequest& request, platform::ScreenOrientation orientation);
  /// Takes a finished load on the main thread: true when an ad arrived (loaded at `now`).
  bool TakeLoaded(platform::MobileAdsSdk& sdk, platform::DateTime now);
  /// A load failed since the flag was last taken.
  bool TakeLoadFailed() { return state_->loadFailed.exchange(false); }
  /// An unshown ad is stored and was loaded less than 4 hours before `now`.
  bool Available(const platform::MobileAdsSdk& sdk, platform::DateTime now) const;
  /// Shows the stored ad; impressions and revenue are logged from the SDK's thread.
  void Show(platform::MobileAdsSdk& sdk, PresentFailedLog failedLog);
  /// Destroys the stored ad, if any.
  void Forget(platform::MobileAdsSdk& sdk);

  // What the SDK reported since the flag was last taken.
  bool TakeOpened() { return state_->opened.exchange(false); }
  bool TakeClosed() { return state_->closed.exchange(false); }
  bool TakeFailedToPresent() { return state_->failedToPresent.exchange(false); }

  platform::AdHandle ad() const { return ad_; }
  platform::DateTime loadTime() const { return loadTime_; }

 private:
  struct State {
    std::atomic<platform::AdHandle> loaded{0};
    std::atomic<bool> loadFailed{false};
    std::atomic<bool> opened{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> failedToPresent{false};
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
  platform::AdHandle ad_ = 0;
  platform::DateTime loadTime_;
};
