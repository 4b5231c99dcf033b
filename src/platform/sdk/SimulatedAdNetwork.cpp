// SimulatedAdNetwork: the shared clock, unit records, screen and delivery of the simulated
// SDKs, and the control surface.
#include "platform/sdk/SimulatedAdNetwork.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/sdk/CallbackWorker.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/sdk/SimulatedConsentForm.h"
#include "platform/sdk/SimulatedMediation.h"
#include "platform/sdk/SimulatedMobileAds.h"

namespace platform {
namespace {

// Splits on runs of spaces and tabs. The pieces are views into `text`, not copies, so they last
// only as long as the caller's string. Command relies on this to find where a script's steps begin
// in the line.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave `start` at the end of the text. For "a " the second pass finds nothing
    // after the blank, and this test keeps an empty word out of the result.
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Accepts only a whole non-negative decimal number. "3x" fails because parsing stops before the x,
// "-1" parses but is refused by the sign test, and empty or overflowing text sets `ec`. `out` may
// have been written even when the result is false, so callers must check the result first.
bool ReadInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool ReadSeconds(std::string_view text, float& out) {
  // strtof needs a terminating null, which a string_view does not promise, hence the copy.
  std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  // For empty text `end` equals the start of the copy, which is also its end, so only the
  // `empty()` test rejects it. A NaN fails `out >= 0`.
  return end == copy.c_str() + copy.size() && !copy.empty() && out >= 0;
}

bool ReadSwitch(std::string_view text, bool& out) {
  if (text == "on") {
    out = true;
  } else if (text == "off") {
    out = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Four of the SDKs receive a reference to this network while it is still being built. Members
// declared after the SDK pointers, such as the format settings, the queues and the screen, do not
// exist yet at that point, so the SDK constructors must not use them.
SimulatedAdNetwork::SimulatedAdNetwork()
    : mediation_(std::make_unique<SimulatedMediation>(*this)),
      bidder_(std::make_unique<SimulatedBidder>(*this)),
      mobileAds_(std::make_unique<SimulatedMobileAds>(*this)),
      consent_(std::make_unique<SimulatedConsentForm>(*this)),
      attribution_(std::make_unique<SimulatedAttribution>()) {
  // These replace the FormatSettings defaults of a 1 second load delay and 5 seconds on screen. A
  // format not named here keeps both defaults.
  settings(AdFormat::Banner).loadDelay = 0.5f;
  settings(AdFormat::Interstitial).showSeconds = 5;
  settings(AdFormat::Rewarded).showSeconds = 15;
  settings(AdFormat::AppOpen).showSeconds = 3;
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The worker's last callbacks still reach the SDKs, so it stops before they go.
  worker_.reset();
}

MediationSdk& SimulatedAdNetwork::mediation() {
  return *mediation_;
}
BidderSdk& SimulatedAdNetwork::bidder() {
  return *bidder_;
}
MobileAdsSdk& SimulatedAdNetwork::mobileAds() {
  return *mobileAds_;
}
ConsentFormSdk& SimulatedAdNetwork::consentForm() {
  return *consent_;
}
AttributionSdk& SimulatedAdNetwork::attribution() {
  return *attribution_;
}

// Works in two phases: timers move and the queues are taken under the mutex, then everything is
// delivered with it released. The caller must not hold the mutex itself, or waiting for the worker
// below could never end.
void SimulatedAdNetwork::Advance(float gameSeconds, float realSeconds) {
  {
    std::lock_guard lock(mutex_);
    gameTime_ += gameSeconds;
    mediation_->Advance(gameSeconds);
    bidder_->Advance(gameSeconds);
    mobileAds_->Advance(gameSeconds);
    AdvanceScreen(realSeconds);
    // Taken after the SDKs and the screen have advanced, so what they post in this frame still
    // goes out in this call. The delivery lists were emptied at the end of the last frame, so the
    // swap hands empty vectors back to the queues and keeps their storage in use.
    delivering_.swap(mainQueue_);
    callbacksDelivering_.swap(callbackQueue_);
  }
  // Mobile-ads callbacks are started before the main-thread notifications. On the main thread, or
  // when waiting for the worker, they also finish first; otherwise the two can overlap.
  if (!callbacksDelivering_.empty()) {
    if (callbackThread_ == CallbackThread::Worker) {
      if (!worker_) worker_ = std::make_unique<CallbackWorker>();
      for (PendingCallback& c : callbacksDelivering_) {
        // The job owns its callback by move, because the list is cleared below while the worker
        // may still have jobs to run.
        worker_->Post([this, c = std::move(c)] { RunCallback(c); });
      }
      // RunCallback locks the mutex on the worker's thread. Waiting here with the mutex held would
      // deadlock, and its being recursive would not help across threads.
      if (waitForCallbacks_) worker_->WaitIdle();
    } else {
      for (const PendingCallback& c : callbacksDelivering_) RunCallback(c);
    }
    callbacksDelivering_.clear();
  }
  // Handlers may queue more; those go out next frame, as from a real platform layer.
  for (size_t i = 0; i < delivering_.size(); ++i) delivering_[i]();
  delivering_.clear();
}

void SimulatedAdNetwork::RunCallback(const PendingCallback& callback) {
  // Held while the callback runs, so a Destroy on another thread waits for it to finish and
  // no callback of a destroyed ad starts afterwards.
  std::lock_guard lock(mutex_);
  // Liveness is tested when the callback runs, not when it was posted, since the ad may be
  // destroyed in between. Owner 0 belongs to no ad and is not tested.
  if (callback.owner != 0 && !mobileAds_->IsLive(callback.owner)) return;
  lastCallbackThread_ = std::this_thread::get_id();
  callback.run();
}

void SimulatedAdNetwork::AdvanceScreen(float realSeconds) {
  // Once the countdown has reached 0 this returns early, so the reward and the automatic close
  // below happen on one frame only. A consent form opens with 0 seconds left and therefore never
  // closes by itself here.
  if (!showing_ || screen_.secondsLeft <= 0) return;
  screen_.secondsLeft -= realSeconds;
  // With a tolerance of 0.0001, a remainder of 0.00005 left by uneven frame steps counts as
  // finished, while 0.001 waits for another frame.
  if (screen_.secondsLeft > kTimeEpsilon) return;
  screen_.secondsLeft = 0;
  // `rewardEarned` is shared with Complete, so whichever comes first pays and the other does not.
  // The consent form has a `format` too, which is why it is excluded explicitly.
  if (screen_.format == AdFormat::Rewarded && !screen_.consentForm && !screen_.rewardEarned) {
    screen_.rewardEarned = true;
    client_->OnScreenReward(clientToken_);
  }
  // Close locks the mutex again while Advance already holds it, which works only because the mutex
  // is recursive.
  if (autoClose_) Close();
}

// ---------------------------------------------------------------------------------------------
// Behaviour.

void SimulatedAdNetwork::SetLoadDelay(AdFormat format, float seconds) {
  std::lock_guard lock(mutex_);
  settings(format).loadDelay = seconds < 0 ? 0 : seconds;
}

void SimulatedAdNetwork::SetLoadDelay(std::string_view adUnitId, AdFormat format, float seconds) {
  std::lock_guard lock(mutex_);
  // In a unit record a negative delay means "use the format's", so clamping also keeps a negative
  // argument from switching back to that. -2 is stored as 0, the unit's own delay of nothing.
  Unit(format, adUnitId).loadDelay = seconds < 0 ? 0 : seconds;
}

bool SimulatedAdNetwork::SetScript(AdFormat format, std::string_view steps) {
  std::lock_guard lock(mutex_);
  return settings(format).script.Parse(steps);
}

bool SimulatedAdNetwork::SetScript(std::string_view adUnitId, AdFormat format,
                                   std::string_view steps) {
  std::lock_guard lock(mutex_);
  // Unit creates the record when the id is new, so a script can be set before the ad unit is first
  // used.
  return Unit(format, adUnitId).script.Parse(steps);
}

void SimulatedAdNetwork::FailLoads(AdFormat format, int count) {
  std::lock_guard lock(mutex_);
  // The failures go into the format's script, which DecideLoad reads before any unit's own, so
  // they hit whichever units of the format load next.
  settings(format).script.PrependFailures(count);
}

void SimulatedAdNetwork::FailShows(AdFormat format, int count) {
  std::lock_guard lock(mutex_);
  // Counts add up: calls with 2 and then 3 make five shows fail. A negative count adds nothing and
  // cannot cancel failures already set.
  settings(format).showFailures += count > 0 ? count : 0;
}

void SimulatedAdNetwork::SetReady(AdFormat format, bool ready) {
  std::lock_guard lock(mutex_);
  // The network keeps the flag for the format, while the two SDKs that hold ads are told
  // separately because each tracks its own. The bidder has no part in readiness.
  settings(format).held = !ready;
  mediation_->SetReady(format, ready);
  mobileAds_->SetReady(format, ready);
  bannersDirty_ = true;
}

bool SimulatedAdNetwork::held(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return settings(format).held;
}

void SimulatedAdNetwork::SetShowSeconds(AdFormat format, float seconds) {
  std::lock_guard lock(mutex_);
  settings(format).showSeconds = seconds < 0 ? 0 : seconds;
}

void SimulatedAdNetwork::SetApplicationPauseHook(std::function<void(bool)> hook) {
  std::lock_guard lock(mutex_);
  pauseHook_ = std::move(hook);
}

// ---------------------------------------------------------------------------------------------
// The viewer.

bool SimulatedAdNetwork::Complete() {
  std::lock_guard lock(mutex_);
  if (!showing_) return false;
  // Pays only if the countdown has not already done so. The reward has to come before Close, which
  // clears `client_`.
  if (screen_.format == AdFormat::Rewarded && !screen_.consentForm && !screen_.rewardEarned) {
    screen_.rewardEarned = true;
    client_->OnScreenReward(clientToken_);
  }
  return Close();
}

bool SimulatedAdNetwork::Close() {
  std::lock_guard lock(mutex_);
  if (!showing_) return false;
  // The screen is marked free before the client is told. A client that opens another ad from
  // OnScreenClosed then finds the screen available, and nothing after that call overwrites the new
  // ad's state.
  showing_ = false;
  Log::Info("SimulatedAds: ", screen_.network, " ", AdFormatName(screen_.format), " closed");
  if (screenPausedApplication_) {
    screenPausedApplication_ = false;
    // Posted rather than called, so that the hook runs on the main thread without the mutex. It is
    // looked up at delivery, so a hook replaced in the meantime is the one that runs.
    PostMain([this] {
      if (pauseHook_) pauseHook_(false);
    });
  }
  ScreenClient* client = client_;
  client_ = nullptr;
  client->OnScreenClosed(clientToken_);
  return true;
}

bool SimulatedAdNetwork::Click() {
  std::lock_guard lock(mutex_);
  if (!showing_) return false;
  client_->OnScreenClick(clientToken_);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Control surface.

bool SimulatedAdNetwork::Command(std::string_view line) {
  std::vector<std::string_view> w = Split(line);
  auto bad = [&](std::string_view why) {
    Log::Error("Ad network command '", line, "' not understood: ", why);
    return false;
  };
  if (w.empty()) return bad("empty");
  std::string_view verb = w[0];
  // A missing word gives no format, just as an unknown name does, so branches can call this before
  // they check the word count.
  auto format = [&](size_t i) { return i < w.size() ? AdFormatFromName(w[i]) : std::nullopt; };

  if (verb == "complete" || verb == "close" || verb == "click") {
    if (w.size() != 1) return bad("takes no arguments");
    bool done = verb == "complete" ? Complete() : verb == "close" ? Close() : Click();
    if (!done) Log::Warning("Ad network command '", line, "': no ad on screen");
    return done;
  }
  constexpr std::string_view kReady = "-ready";
  // Requiring more than the suffix rejects a bare "-ready". For "rewarded-ready" the 6 suffix
  // characters are cut from 14, leaving "rewarded".
  if (verb.size() > kReady.size() && verb.ends_with(kReady)) {
    auto f = AdFormatFromName(verb.substr(0, verb.size() - kReady.size()));
    bool on = false;
    if (!f) return bad("unknown format");
    if (w.size() != 2 || !ReadSwitch(w[1], on)) return bad("expects on or off");
    SetReady(*f, on);
    return true;
  }
  if (verb == "fail-load" || verb == "fail-show") {
    int n = 0;
    auto f = format(1);
    // The word count is tested before `w[2]` is read, so the order of these conditions matters.
    if (!f || w.size() != 3 || !ReadInt(w[2], n)) return bad("expects FORMAT COUNT");
    if (verb == "fail-load") {
      FailLoads(*f, n);
    } else {
      FailShows(*f, n);
    }
    return true;
  }
  if (verb == "fail-bid") {
    int n = 0;
    if (w.size() != 3 || !ReadInt(w[2], n) || (w[1] != "banner" && w[1] != "video")) {
      return bad("expects banner|video COUNT");
    }
    bidder_->FailBids(
        w[1] == "banner" ? SimulatedBidder::Kind::Banner : SimulatedBidder::Kind::Video, n);
    return true;
  }
  if (verb == "load-delay" || verb == "show-seconds") {
    float s = 0;
    auto f = format(1);
    if (!f || w.size() != 3 || !ReadSeconds(w[2], s)) return bad("expects FORMAT SECONDS");
    if (verb == "load-delay") {
      SetLoadDelay(*f, s);
    } else {
      SetShowSeconds(*f, s);
    }
    return true;
  }
  if (verb == "script") {
    auto f = format(1);
    if (!f || w.size() < 3) return bad("expects FORMAT STEPS");
    // The steps may contain blanks, so they are passed on uncut instead of word by word. In
    // "script interstitial fail, fail, fill" the third word starts at offset 20, and everything
    // from there goes to the parser.
    size_t start = static_cast<size_t>(w[2].data() - line.data());
    return SetScript(*f, line.substr(start));
  }
  if (verb == "autoclose" || verb == "tablet") {
    bool on = false;
    if (w.size() != 2 || !ReadSwitch(w[1], on)) return bad("expects on or off");
    if (verb == "autoclose") {
      SetAutoClose(on);
    } else {
      SetTablet(on);
    }
    return true;
  }
  if (verb == "fail-consent") {
    int n = 0;
    if (w.size() != 2 || !ReadInt(w[1], n)) return bad("expects COUNT");
    consent_->FailUpdates(n);
    return true;
  }
  if (verb == "consent-form") {
    if (w.size() == 2 && (w[1] == "accept" || w[1] == "refuse")) {
      const bool answered = consent_->Answer(w[1] == "accept" ? ConsentChoice::Personalised
                                                              : ConsentChoice::NonPersonalised);
      if (!answered) Log::Warning("Ad network command '", line, "': no consent form on screen");
      return answered;
    }
    if (w.size() != 2 || (w[1] != "required" && w[1] != "not-required")) {
      return bad("expects required, not-required, accept or refuse");
    }
    consent_->SetFormRequired(w[1] == "required");
    return true;
  }
  return bad("unknown command");
}

// ---------------------------------------------------------------------------------------------
// State.

bool SimulatedAdNetwork::showing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

ScreenAd SimulatedAdNetwork::screenAd() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

// The reference stays in use after the lock is released, and a later call may rebuild the same
// vector. Callers should finish with it before calling again.
const std::vector<ShownBanner>& SimulatedAdNetwork::banners() {
  std::lock_guard lock(mutex_);
  if (bannersDirty_) {
    // Cleared before collecting, so a change reported during the collection leads to another
    // rebuild on the next call.
    bannersDirty_ = false;
    banners_.clear();
    mediation_->CollectBanners(banners_);
    mobileAds_->CollectBanners(banners_);
  }
  return banners_;
}

AdUnitStats SimulatedAdNetwork::Stats(std::string_view adUnitId) const {
  std::lock_guard lock(mutex_);
  // Uses FindUnit, not Unit, so asking about an unknown id returns zeros and does not create a
  // record.
  const UnitRecord* u = FindUnit(adUnitId);
  return u ? u->stats : AdUnitStats{};
}

std::thread::id SimulatedAdNetwork::lastCallbackThread() const {
  std::lock_guard lock(mutex_);
  return lastCallbackThread_;
}

// ---------------------------------------------------------------------------------------------
// For the simulated SDKs (called with the mutex held).

SimulatedAdNetwork::UnitRecord& SimulatedAdNetwork::Unit(AdFormat format,
                                                         std::string_view adUnitId) {
  for (auto& u : units_) {
    if (u->id == adUnitId) {
      u->format = format;
      return *u;
    }
  }
  // Each record is allocated separately so that references handed out earlier stay valid when the
  // vector grows.
  auto& u = units_.emplace_back(std::make_unique<UnitRecord>());
  u->id = std::string(adUnitId);
  u->format = format;
  return *u;
}

const SimulatedAdNetwork::UnitRecord* SimulatedAdNetwork::FindUnit(
    std::string_view adUnitId) const {
  for (auto& u : units_) {
    if (u->id == adUnitId) return u.get();
  }
  return nullptr;
}

float SimulatedAdNetwork::LoadDelay(const UnitRecord& unit) const {
  // 0 is a real delay of the unit's own. A banner unit left at -1 waits the format's 0.5 seconds,
  // while one set to 0 does not wait.
  return unit.loadDelay >= 0 ? unit.loadDelay : settings(unit.format).loadDelay;
}

AdFillScript::Step SimulatedAdNetwork::DecideLoad(UnitRecord& unit) {
  AdFillScript& formatScript = settings(unit.format).script;
  // Only one script moves on per load. While the format's script has steps, the unit's own stays
  // where it is and resumes once the format's runs out.
  AdFillScript::Step step = !formatScript.empty() ? formatScript.Next() : unit.script.Next();
  if (step == AdFillScript::Step::Fill) {
    ++unit.stats.fills;
  } else {
    ++unit.stats.failures;
  }
  return step;
}

// Each true result uses up one planned failure, so call it once per show attempt and not just to
// look.
bool SimulatedAdNetwork::TakeShowFailure(AdFormat format) {
  int& n = settings(format).showFailures;
  if (n <= 0) return false;
  --n;
  return true;
}

// Meant for a free screen: it replaces `client_` without telling an earlier client that its ad has
// closed. The client must stay alive until the screen closes, as only a pointer is kept; the token
// is handed back to it with every event.
void SimulatedAdNetwork::OpenScreen(ScreenAd ad, ScreenClient& client, uint64_t token,
                                    bool pausesApplication) {
  showing_ = true;
  screen_ = std::move(ad);
  // A rewarded ad starts at 15 seconds by default. The consent form gets 0, so it can be answered
  // at once.
  screen_.secondsLeft = screen_.consentForm ? 0 : settings(screen_.format).showSeconds;
  screen_.rewardEarned = false;
  client_ = &client;
  clientToken_ = token;
  Log::Info("SimulatedAds: ", screen_.network, " ", AdFormatName(screen_.format), " ",
            screen_.adUnitId, " on screen");
  // Remembers whether this screen really paused the game. Close goes by this, so changing the
  // setting while an ad is up cannot leave a pause without its resume.
  screenPausedApplication_ = pausesApplication && pausesApplication_;
  if (screenPausedApplication_) {
    PostMain([this] {
      if (pauseHook_) pauseHook_(true);
    });
  }
}

void SimulatedAdNetwork::PostMain(std::function<void()> notification) {
  std::lock_guard lock(mutex_);
  mainQueue_.push_back(std::move(notification));
}

// The owner travels with the callback so that RunCallback can drop it if the ad has been destroyed
// by then.
void SimulatedAdNetwork::PostCallback(uint32_t owner, std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  callbackQueue_.push_back({owner, std::move(callback)});
}

}  // namespace platform
