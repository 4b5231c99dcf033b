// SimulatedAdNetwork: the ad networks, the consent form and the attribution SDK as they behave
// on the desktop and in tests. Per ad unit it has a load delay (game seconds) and a fill / fail
// script; per format a readiness switch, display failures and the time an ad stays up before
// it can be closed (real seconds). Full-screen ads stay on screen until closed; a rewarded ad
// pays before it is hidden. Notifications of the mediation SDK, the bidder and the consent
// form are queued and delivered on the main thread in Advance; the mobile-ads SDK's callbacks
// run on a worker thread (or the main thread, by choice), as they may on a phone.
//
// Control surface (Command), for tests, the scenario runner and the desktop front end:
//   rewarded-ready on|off        (any FORMAT-ready: banner, interstitial, rewarded, app-open,
//   interstitial-ready on|off     native) off withdraws ready ads and holds loads unanswered;
//                                 on makes every known unit of the format ready now
//   complete                     the ad on screen finishes: reward (rewarded ads), then close
//   close                        the viewer closes the ad on screen (no reward if early)
//   click                        the viewer taps the ad on screen
//   fail-load FORMAT N           the next N loads of the format fail
//   fail-show FORMAT N           the next N shows of the format fail to display
//   fail-bid banner|video N      the next N bid requests of that kind fail
//   load-delay FORMAT SECONDS    game seconds from a load request to its answer
//   show-seconds FORMAT SECONDS  real seconds before an ad on screen can be closed
//   script FORMAT STEPS          e.g. "script interstitial fail, fail, fill"
//   autoclose on|off             ads close themselves when their countdown ends
//   tablet on|off                the mediation SDK's tablet test
//   fail-consent N               the next N consent information updates fail
//   consent-form required|not-required
//   consent-form accept|refuse   the viewer answers the form on screen (personalised or not)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdk/AdFillScript.h"
#include "platform/sdk/AdTypes.h"

namespace platform {

class AttributionSdk;
class BidderSdk;
class CallbackWorker;
class ConsentFormSdk;
class MediationSdk;
class MobileAdsSdk;
class SimulatedAttribution;
class SimulatedBidder;
class SimulatedConsentForm;
class SimulatedMediation;
class SimulatedMobileAds;

/// Which thread runs the mobile-ads SDK's callbacks.
enum class CallbackThread : uint8_t { Main, Worker };

/// A full-screen ad (or the consent form) on screen, as a front end draws it.
struct ScreenAd {
  /// "max", "admob" or "consent".
  std::string network;
  AdFormat format = AdFormat::Interstitial;
  bool consentForm = false;
  std::string adUnitId;
  /// Real seconds until the ad can be closed (a rewarded ad pays when it reaches 0).
  float secondsLeft = 0;
  bool rewardEarned = false;
};

/// A banner that is loaded and visible.
struct ShownBanner {
  std::string network;
  std::string adUnitId;
  BannerPosition position = BannerPosition::TopCenter;
  AdSize size;
};

/// What was asked of one ad unit, for tests.
struct AdUnitStats {
  int loads = 0;  ///< load requests, including those ignored while one was under way
  int fills = 0;
  int failures = 0;
  int creates = 0;  ///< banners created
  int shows = 0;    ///< show requests
  int hides = 0;
  int destroys = 0;
  bool ready = false;
  bool visible = false;  ///< a banner the game has shown (drawn once loaded)
};

class SimulatedAdNetwork {
 public:
  /// Told what happens to the ad it put on screen.
  class ScreenClient {
   public:
    virtual void OnScreenReward(uint64_t token) = 0;
    virtual void OnScreenClick(uint64_t token) = 0;
    virtual void OnScreenClosed(uint64_t token) = 0;

   protected:
    ~ScreenClient() = default;
  };

  /// The simulation's record of one ad unit.
  struct UnitRecord {
    std::string id;
    AdFormat format = AdFormat::Banner;
    float loadDelay = -1;  ///< < 0: the format's delay
    AdFillScript script;
    AdUnitStats stats;
  };

  /// Timers within this of zero have run out (frame steps do not add up exactly).
  static constexpr float kTimeEpsilon = 1e-4f;

  SimulatedAdNetwork();
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // The SDKs it plays.
  MediationSdk& mediation();
  BidderSdk& bidder();
  MobileAdsSdk& mobileAds();
  ConsentFormSdk& consentForm();
  AttributionSdk& attribution();
  SimulatedMediation& simulatedMediation() { return *mediation_; }
  SimulatedBidder& simulatedBidder() { return *bidder_; }
  SimulatedMobileAds& simulatedMobileAds() { return *mobileAds_; }
  SimulatedConsentForm& simulatedConsentForm() { return *consent_; }
  SimulatedAttribution& simulatedAttribution() { return *attribution_; }

  /// One frame: loads advance by `gameSeconds`, the ad on screen by `realSeconds`; then the
  /// queued notifications are delivered (those queued while delivering wait a frame).
  void Advance(float gameSeconds, float realSeconds);

  // Behaviour.
  void SetLoadDelay(AdFormat format, float seconds);
  void SetLoadDelay(std::string_view adUnitId, AdFormat format, float seconds);
  /// Steps of the format, used before any unit's own steps (see AdFillScript).
  bool SetScript(AdFormat format, std::string_view steps);
  bool SetScript(std::string_view adUnitId, AdFormat format, std::string_view steps);
  void FailLoads(AdFormat format, int count);
  void FailShows(AdFormat format, int count);
  void SetReady(AdFormat format, bool ready);
  bool held(AdFormat format) const;
  void SetShowSeconds(AdFormat format, float seconds);
  void SetAutoClose(bool on) { autoClose_ = on; }
  void SetTablet(bool tablet) { tablet_ = tablet; }
  bool tablet() const { return tablet_; }
  void SetCallbackThread(CallbackThread thread) { callbackThread_ = thread; }
  /// Deterministic drivers wait in Advance until the worker has run this frame's callbacks.
  void SetWaitForCallbacks(bool wait) { waitForCallbacks_ = wait; }
  /// A phone pauses the game while a full-screen ad covers it and resumes it when it closes;
  /// the hook (the world's SetApplicationPaused) plays that part. On by default.
  void SetPausesApplication(bool on) { pausesApplication_ = on; }
  void SetApplicationPauseHook(std::function<void(bool paused)> hook);

  // The viewer.
  /// The ad on screen plays to its end: its reward, then it closes. False when none is up.
  bool Complete();
  /// The viewer closes the ad on screen; a rewarded ad closed early pays nothing.
  bool Close();
  bool Click();

  /// Runs one control-surface line (see the top of this file); logs and returns false when it
  /// cannot be read.
  bool Command(std::string_view line);

  // State a front end draws.
  bool showing() const;
  /// The full-screen ad on screen; only valid while showing().
  ScreenAd screenAd() const;
  /// The loaded, visible banners (rebuilt only when they change).
  const std::vector<ShownBanner>& banners();
  AdUnitStats Stats(std::string_view adUnitId) const;
  /// The thread that ran the mobile-ads callbacks last (for tests).
  std::thread::id lastCallbackThread() const;

  // For the simulated SDKs.
  std::recursive_mutex& mutex() const { return mutex_; }
  UnitRecord& Unit(AdFormat format, std::string_view adUnitId);
  const UnitRecord* FindUnit(std::string_view adUnitId) const;
  float LoadDelay(const UnitRecord& unit) const;
  /// Decides the answer to a load of `unit` and counts it.
  AdFillScript::Step DecideLoad(UnitRecord& unit);
  bool TakeShowFailure(AdFormat format);
  bool screenBusy() const { return showing_; }
  /// Puts an ad on screen; `client` hears of its reward, clicks and closing.
  void OpenScreen(ScreenAd ad, ScreenClient& client, uint64_t token, bool pausesApplication);
  /// Queues a notification for the main thread.
  void PostMain(std::function<void()> notification);
  /// Queues a mobile-ads callback of ad `owner` (0: none), skipped if the ad is gone by then.
  void PostCallback(uint32_t owner, std::function<void()> callback);
  void BannersChanged() { bannersDirty_ = true; }
  /// Game seconds advanced so far.
  double gameTime() const { return gameTime_; }

 private:
  struct FormatSettings {
    float loadDelay = 1;
    float showSeconds = 5;
    bool held = false;
    int showFailures = 0;
    AdFillScript script;
  };
  struct PendingCallback {
    uint32_t owner = 0;
    std::function<void()> run;
  };

  void AdvanceScreen(float realSeconds);
  void RunCallback(const PendingCallback& callback);
  FormatSettings& settings(AdFormat format) { return formats_[static_cast<int>(format)]; }
  const FormatSettings& settings(AdFormat format) const {
    return formats_[static_cast<int>(format)];
  }

  mutable std::recursive_mutex mutex_;
  std::unique_ptr<SimulatedMediation> mediation_;
  std::unique_ptr<SimulatedBidder> bidder_;
  std::unique_ptr<SimulatedMobileAds> mobileAds_;
  std::unique_ptr<SimulatedConsentForm> consent_;
  std::unique_ptr<SimulatedAttribution> attribution_;

  FormatSettings formats_[kAdFormatCount];
  std::vector<std::unique_ptr<UnitRecord>> units_;

  std::vector<std::function<void()>> mainQueue_;
  std::vector<std::function<void()>> delivering_;
  std::vector<PendingCallback> callbackQueue_;
  std::vector<PendingCallback> callbacksDelivering_;
  std::unique_ptr<CallbackWorker> worker_;
  CallbackThread callbackThread_ = CallbackThread::Worker;
  bool waitForCallbacks_ = true;
  std::thread::id lastCallbackThread_;

  bool showing_ = false;
  ScreenAd screen_;
  ScreenClient* client_ = nullptr;
  uint64_t clientToken_ = 0;
  bool screenPausedApplication_ = false;
  bool autoClose_ = false;
  bool pausesApplication_ = true;
  std::function<void(bool)> pauseHook_;
  bool tablet_ = false;

  std::vector<ShownBanner> banners_;
  bool bannersDirty_ = true;
  double gameTime_ = 0;
};

}  // namespace platform
