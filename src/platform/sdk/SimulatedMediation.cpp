// SimulatedMediation: banners, full-screen loads and shows, local extras and consent of the
// simulated mediation SDK.
#include "platform/sdk/SimulatedMediation.h"

#include "platform/core/Log.h"

namespace platform {
namespace {
// Runs each ad unit through Idle, Loading and Ready, and reports the outcome through per-format
// events. Load and CreateBanner start a delay, Advance counts it down in game time, and Resolve
// makes the unit Ready or puts it back to Idle. Show uses up a Ready full-screen unit and opens
// the network's screen under a token; the OnScreen handlers turn what happens there into events.
// Advance, SetReady, CollectBanners and the OnScreen handlers take no lock themselves, as they
// work on the same state that the app's calls guard with the network's mutex.
constexpr const char* kNetworkName = "Simulated";
// Only the revenuePaid event carries this amount; the other events report a revenue of 0.
constexpr double kImpressionRevenue = 0.002;  // US dollars
}  // namespace

SimulatedMediation::SimulatedMediation(SimulatedAdNetwork& network) : network_(network) {}

// ---------------------------------------------------------------------------------------------
// Initialisation and consent.

void SimulatedMediation::SetSdkKey(std::string_view key) {
  std::lock_guard lock(network_.mutex());
  sdkKey_ = std::string(key);
}

// Only marks the start as pending; the next Advance completes it and posts the event. Further
// calls do nothing, whether the start is still pending or done, so the event is posted once. An
// empty key is logged but does not stop the start.
void SimulatedMediation::Initialize() {
  std::lock_guard lock(network_.mutex());
  if (initialized_ || initPending_) return;
  if (sdkKey_.empty()) Log::Warning("SimulatedAds: max initialised without an SDK key");
  initPending_ = true;
}

bool SimulatedMediation::IsInitialized() const {
  std::lock_guard lock(network_.mutex());
  return initialized_;
}

void SimulatedMediation::SetHasUserConsent(bool consent) {
  std::lock_guard lock(network_.mutex());
  consent_ = consent;
}

bool SimulatedMediation::HasUserConsent() const {
  std::lock_guard lock(network_.mutex());
  // Consent that was never reported reads as false here; reportedConsent keeps the two cases
  // apart.
  return consent_.value_or(false);
}

bool SimulatedMediation::IsTablet() const {
  return network_.tablet();
}

std::string SimulatedMediation::sdkKey() const {
  std::lock_guard lock(network_.mutex());
  return sdkKey_;
}

std::optional<bool> SimulatedMediation::reportedConsent() const {
  std::lock_guard lock(network_.mutex());
  return consent_;
}

// ---------------------------------------------------------------------------------------------
// Banners.

void SimulatedMediation::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(AdFormat::Banner, adUnitId);
  ++u.record->stats.creates;
  // Creating a banner also starts its load, so both counters go up.
  ++u.record->stats.loads;
  u.bannerCreated = true;
  // A banner starts hidden, even when it is created again while on show. It is listed by
  // CollectBanners only after both ShowBanner and a fill, in either order.
  u.bannerVisible = false;
  u.record->stats.visible = false;
  u.position = position;
  SetState(u, State::Loading);
  u.remaining = network_.LoadDelay(*u.record);
}

void SimulatedMediation::ShowBanner(std::string_view adUnitId) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(AdFormat::Banner, adUnitId);
  ++u.record->stats.shows;
  // The show is counted above even when the banner was never created, but nothing becomes visible.
  if (!u.bannerCreated) {
    Log::Warning("SimulatedAds: max banner ", adUnitId, " shown before it was created");
    return;
  }
  u.bannerVisible = true;
  u.record->stats.visible = true;
  network_.BannersChanged();
}

// Leaves the load state alone, so a Ready banner can be shown again without another load.
void SimulatedMediation::HideBanner(std::string_view adUnitId) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(AdFormat::Banner, adUnitId);
  ++u.record->stats.hides;
  u.bannerVisible = false;
  u.record->stats.visible = false;
  network_.BannersChanged();
}

// The unit stays in units_ with its record, and only its flags and state are reset. Going Idle
// also abandons a load in progress, since Advance counts down Loading units only. SetState tells
// the network about the change.
void SimulatedMediation::DestroyBanner(std::string_view adUnitId) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(AdFormat::Banner, adUnitId);
  ++u.record->stats.destroys;
  u.bannerCreated = false;
  u.bannerVisible = false;
  u.record->stats.visible = false;
  SetState(u, State::Idle);
}

void SimulatedMediation::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                                 std::string_view value) {
  std::lock_guard lock(network_.mutex());
  // There is one entry per unit and key, so a repeated call replaces the value. The banner does
  // not have to exist yet.
  for (Extra& e : bannerExtras_) {
    if (e.adUnitId == adUnitId && e.key == key) {
      e.value = std::string(value);
      return;
    }
  }
  bannerExtras_.push_back({std::string(adUnitId), std::string(key), std::string(value)});
}

void SimulatedMediation::SetBannerBackgroundColor(std::string_view adUnitId, const Color& color) {
  std::lock_guard lock(network_.mutex());
  for (auto& [id, c] : bannerBackgrounds_) {
    if (id == adUnitId) {
      c = color;
      return;
    }
  }
  bannerBackgrounds_.emplace_back(std::string(adUnitId), color);
}

std::optional<std::string> SimulatedMediation::BannerExtra(std::string_view adUnitId,
                                                           std::string_view key) const {
  std::lock_guard lock(network_.mutex());
  for (const Extra& e : bannerExtras_) {
    // The get cannot fail on the variant's type, because SetBannerExtraParameter is the only
    // writer of bannerExtras_ and stores strings.
    if (e.adUnitId == adUnitId && e.key == key) return std::get<std::string>(e.value);
  }
  return std::nullopt;
}

std::optional<Color> SimulatedMediation::BannerBackground(std::string_view adUnitId) const {
  std::lock_guard lock(network_.mutex());
  for (const auto& [id, c] : bannerBackgrounds_) {
    if (id == adUnitId) return c;
  }
  return std::nullopt;
}

std::optional<BannerPosition> SimulatedMediation::BannerPositionOf(
    std::string_view adUnitId) const {
  std::lock_guard lock(network_.mutex());
  const Unit* u = Find(AdFormat::Banner, adUnitId);
  if (!u || !u->bannerCreated) return std::nullopt;
  return u->position;
}

// A banner must be created, visible and Ready to be listed. The size depends on the device alone:
// 728 by 90 on a tablet, otherwise 320 by 50.
void SimulatedMediation::CollectBanners(std::vector<ShownBanner>& out) const {
  const AdSize size = network_.tablet() ? AdSize{728, 90} : AdSize{320, 50};
  for (const auto& u : units_) {
    if (u->format != AdFormat::Banner || !u->bannerCreated || !u->bannerVisible) continue;
    if (u->state != State::Ready) continue;
    out.push_back({"max", u->record->id, u->position, size});
  }
}

// ---------------------------------------------------------------------------------------------
// Full-screen formats.

void SimulatedMediation::Load(AdFormat format, std::string_view adUnitId) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(format, adUnitId);
  ++u.record->stats.loads;
  // A repeated request while the unit is Loading or Ready is counted but neither restarts the
  // delay nor leads to another event.
  if (u.state != State::Idle) return;
  SetState(u, State::Loading);
  u.remaining = network_.LoadDelay(*u.record);
}

// Uses Find rather than UnitFor, so asking about an unknown unit gives false without creating it.
bool SimulatedMediation::Ready(AdFormat format, std::string_view adUnitId) const {
  std::lock_guard lock(network_.mutex());
  const Unit* u = Find(format, adUnitId);
  return u && u->state == State::Ready;
}

void SimulatedMediation::Show(AdFormat format, std::string_view adUnitId) {
  std::lock_guard lock(network_.mutex());
  Unit& u = UnitFor(format, adUnitId);
  ++u.record->stats.shows;
  // Queued lambdas keep this pointer into the object, which therefore has to live until they have
  // run.
  MediationAdEvents* events = &EventsFor(format);
  AdInfo info = InfoFor(u);
  auto fail = [&](int code, const char* message) {
    Log::Info("SimulatedAds: max ", AdFormatName(format), " ", adUnitId,
              " failed to display: ", message);
    AdError error{std::string(adUnitId), code, message};
    network_.PostMain([events, error, info] { events->displayFailed.Invoke(error, info); });
  };
  // The order of the checks decides whether the ad survives. With a Ready unit and another ad on
  // screen, the show fails but the unit stays Ready for a later try. A scripted display failure
  // comes after the change to Idle, so that ad is lost and needs a new Load.
  if (u.state != State::Ready) return fail(ad_error::kNotReady, "ad not ready");
  if (network_.screenBusy()) return fail(ad_error::kAnotherAdShowing, "another ad is showing");
  SetState(u, State::Idle);  // a shown ad is used up
  if (network_.TakeShowFailure(format)) return fail(ad_error::kDisplayFailed, "display failed");
  // The unit and its token are recorded before the screen opens, since the OnScreen handlers drop
  // calls that do not match them.
  onScreen_ = &u;
  ++screenToken_;
  // A separate copy with the revenue; info keeps 0 for the displayed and displayFailed events.
  AdInfo paid = InfoFor(u, kImpressionRevenue);
  network_.PostMain([events, info] { events->displayed.Invoke(info); });
  network_.PostMain([events, paid] { events->revenuePaid.Invoke(paid); });
  ScreenAd ad;
  ad.network = "max";
  ad.format = format;
  ad.adUnitId = std::string(adUnitId);
  network_.OpenScreen(std::move(ad), *this, screenToken_, true);
}

void SimulatedMediation::OnScreenReward(uint64_t token) {
  // Drops calls for an earlier ad, and calls that come after the close has cleared onScreen_.
  if (token != screenToken_ || !onScreen_) return;
  MediationAdEvents* events = &EventsFor(onScreen_->format);
  AdInfo info = InfoFor(*onScreen_);
  AdReward reward{"Reward", 1};
  network_.PostMain([events, reward, info] { events->rewardReceived.Invoke(reward, info); });
}

void SimulatedMediation::OnScreenClick(uint64_t token) {
  if (token != screenToken_ || !onScreen_) return;
  MediationAdEvents* events = &EventsFor(onScreen_->format);
  AdInfo info = InfoFor(*onScreen_);
  network_.PostMain([events, info] { events->clicked.Invoke(info); });
}

void SimulatedMediation::OnScreenClosed(uint64_t token) {
  if (token != screenToken_ || !onScreen_) return;
  MediationAdEvents* events = &EventsFor(onScreen_->format);
  AdInfo info = InfoFor(*onScreen_);
  // Cleared after info is taken from the unit. A second close or a late click with the same token
  // then finds no ad and posts nothing.
  onScreen_ = nullptr;
  network_.PostMain([events, info] { events->hidden.Invoke(info); });
}

void SimulatedMediation::SetLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                const ExtraValue& value) {
  std::lock_guard lock(network_.mutex());
  for (Extra& e : localExtras_) {
    if (e.adUnitId == adUnitId && e.key == key) {
      e.value = value;
      return;
    }
  }
  localExtras_.push_back({std::string(adUnitId), std::string(key), value});
}

std::optional<ExtraValue> SimulatedMediation::LocalExtra(std::string_view adUnitId,
                                                         std::string_view key) const {
  std::lock_guard lock(network_.mutex());
  for (const Extra& e : localExtras_) {
    if (e.adUnitId == adUnitId && e.key == key) return e.value;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Driven by the network.

void SimulatedMediation::Advance(float gameSeconds) {
  if (initPending_) {
    initPending_ = false;
    initialized_ = true;
    // Consent is read when the start completes, so a value set between Initialize and this step is
    // still included.
    MediationConfiguration config{network_.tablet(), consent_.value_or(false)};
    Log::Info("SimulatedAds: max initialised");
    network_.PostMain([this, config] { initializedEvent_.Invoke(config); });
  }
  for (auto& u : units_) {
    if (u->state != State::Loading) continue;
    u->remaining -= gameSeconds;
    // The delay runs on while the format is held, so a unit whose time is up resolves on the first
    // step after the hold ends. A delay of 1 second in steps of 0.25 goes 0.75, 0.5, 0.25, 0; the
    // epsilon keeps a rounding remainder from costing an extra step.
    if (u->remaining > SimulatedAdNetwork::kTimeEpsilon || network_.held(u->format)) continue;
    Resolve(*u, false);
  }
}

// Forces the units of one format that are already known. With ready false, Ready units become Idle
// without an event, and loads in progress go on. With ready true, Idle and Loading units are
// filled at once and post loaded, except banners that are not created.
void SimulatedMediation::SetReady(AdFormat format, bool ready) {
  for (auto& u : units_) {
    if (u->format != format) continue;
    if (!ready) {
      if (u->state == State::Ready) SetState(*u, State::Idle);
      continue;
    }
    if (u->state == State::Ready) continue;
    if (format == AdFormat::Banner && !u->bannerCreated) continue;
    Resolve(*u, true);
  }
}

void SimulatedMediation::Resolve(Unit& u, bool forceFill) {
  MediationAdEvents* events = &EventsFor(u.format);
  // A forced fill skips DecideLoad, so it takes no decision from there and its fill is counted on
  // the next line instead.
  const bool fill = forceFill || network_.DecideLoad(*u.record) == AdFillScript::Step::Fill;
  if (forceFill) ++u.record->stats.fills;
  Log::Info("SimulatedAds: max ", AdFormatName(u.format), " ", u.record->id,
            fill ? " loaded" : " failed to load");
  if (fill) {
    SetState(u, State::Ready);
    AdInfo info = InfoFor(u);
    network_.PostMain([events, info] { events->loaded.Invoke(info); });
  } else {
    // Idle lets the next Load start afresh; a failed banner stays created but needs CreateBanner
    // to load again.
    SetState(u, State::Idle);
    AdError error{u.record->id, ad_error::kNoFill, "No Fill"};
    network_.PostMain([events, error] { events->loadFailed.Invoke(error); });
  }
}

// State changes go through here so that the record's ready flag agrees with the state and the
// network hears of banner changes.
void SimulatedMediation::SetState(Unit& u, State state) {
  u.state = state;
  u.record->stats.ready = state == State::Ready;
  if (u.format == AdFormat::Banner) network_.BannersChanged();
}

// Finds the unit by format and id together, or adds it on first use, so the same id under two
// formats gives two units. The returned reference stays valid as units_ grows, because each unit
// is allocated on its own.
SimulatedMediation::Unit& SimulatedMediation::UnitFor(AdFormat format, std::string_view adUnitId) {
  for (auto& u : units_) {
    if (u->format == format && u->record->id == adUnitId) return *u;
  }
  auto& u = units_.emplace_back(std::make_unique<Unit>());
  u->record = &network_.Unit(format, adUnitId);
  u->format = format;
  return *u;
}

const SimulatedMediation::Unit* SimulatedMediation::Find(AdFormat format,
                                                         std::string_view adUnitId) const {
  for (auto& u : units_) {
    if (u->format == format && u->record->id == adUnitId) return u.get();
  }
  return nullptr;
}

MediationAdEvents& SimulatedMediation::EventsFor(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return banner_;
    case AdFormat::Interstitial:
      return interstitial_;
    case AdFormat::Rewarded:
      return rewarded_;
    // Native has no events of its own here and shares those of app-open ads.
    case AdFormat::AppOpen:
    case AdFormat::Native:
      return appOpen_;
  }
  return appOpen_;
}

AdInfo SimulatedMediation::InfoFor(const Unit& unit, double revenue) const {
  return AdInfo{unit.record->id, unit.format, kNetworkName, revenue};
}

}  // namespace platform
