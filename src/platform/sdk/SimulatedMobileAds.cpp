// SimulatedMobileAds: banner views, full-screen and native ads of the simulated mobile-ads SDK.
#include "platform/sdk/SimulatedMobileAds.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Serves ads by handle, keeping live ones in ads_ and requests still waiting in loads_. A banner
// view has its handle from creation and is filled in place, whereas a full-screen or native ad
// gets a handle only when its load fills. Advance counts the loads down and passes finished ones
// to Resolve, which updates or creates the ad and posts the callback. The handle doubles as the
// screen token, so the OnScreen handlers find the ad by it. Advance, SetReady, CollectBanners and
// the OnScreen handlers take no lock and must run with the network's mutex held.
constexpr int64_t kImpressionMicros = 2000;  // 0.002 US dollars
}  // namespace

// Only queues the callback; the next Advance sets initialized_ and posts it. A call made after
// that is queued in the same way, so its callback is answered too.
void SimulatedMobileAds::Initialize(std::function<void()> onInitialized) {
  std::lock_guard lock(network_.mutex());
  initCallbacks_.push_back(std::move(onInitialized));
}

bool SimulatedMobileAds::initialized() const {
  std::lock_guard lock(network_.mutex());
  return initialized_;
}

// ---------------------------------------------------------------------------------------------
// Banner views.

AdHandle SimulatedMobileAds::CreateBannerView(std::string_view adUnitId, AdSize size,
                                              BannerPosition position,
                                              BannerViewCallbacks callbacks) {
  std::lock_guard lock(network_.mutex());
  Ad ad;
  // Handles count upwards and are not reused, so a stale handle finds nothing instead of a newer
  // ad.
  ad.handle = nextHandle_++;
  ad.kind = Kind::BannerView;
  ad.record = &network_.Unit(AdFormat::Banner, adUnitId);
  ad.createdAt = network_.gameTime();
  ad.size = size;
  ad.position = position;
  ad.bannerCallbacks = std::move(callbacks);
  // Creation counts no load and starts none; the view stays empty until LoadBannerView.
  ++ad.record->stats.creates;
  ads_.push_back(std::move(ad));
  return ads_.back().handle;
}

void SimulatedMobileAds::LoadBannerView(AdHandle view, const AdRequest& request) {
  std::lock_guard lock(network_.mutex());
  Ad* ad = Find(view);
  if (!ad || ad->kind != Kind::BannerView) {
    Log::Warning("SimulatedAds: admob load of a banner view that does not exist");
    return;
  }
  ++ad->record->stats.loads;
  // A banner request has no orientation, so Unknown replaces whatever was remembered for this id.
  Remember(ad->record->id, request, ScreenOrientation::Unknown);
  Load load;
  load.kind = Kind::BannerView;
  load.format = AdFormat::Banner;
  load.record = ad->record;
  // The handle is kept rather than a pointer, because the view can be destroyed first; Resolve
  // looks it up again. The view's loaded flag is left alone, so an earlier fill stays up while a
  // new one loads.
  load.view = view;
  load.remaining = network_.LoadDelay(*ad->record);
  loads_.push_back(std::move(load));
}

void SimulatedMobileAds::ShowBannerView(AdHandle view) {
  std::lock_guard lock(network_.mutex());
  if (Ad* ad = Find(view); ad && ad->kind == Kind::BannerView) {
    ++ad->record->stats.shows;
    ad->hidden = false;
    // A view shown before its load fills is not yet visible; Resolve sets the flag when the fill
    // arrives.
    ad->record->stats.visible = ad->loaded;
    network_.BannersChanged();
  }
}

void SimulatedMobileAds::HideBannerView(AdHandle view) {
  std::lock_guard lock(network_.mutex());
  if (Ad* ad = Find(view); ad && ad->kind == Kind::BannerView) {
    ++ad->record->stats.hides;
    // The view stays loaded, so showing it again needs no new request.
    ad->hidden = true;
    ad->record->stats.visible = false;
    network_.BannersChanged();
  }
}

void SimulatedMobileAds::DestroyBannerView(AdHandle view) {
  std::lock_guard lock(network_.mutex());
  Erase(view);
}

// Lists views that are loaded and not hidden, each with the size and position given at its
// creation.
void SimulatedMobileAds::CollectBanners(std::vector<ShownBanner>& out) const {
  for (const Ad& ad : ads_) {
    if (ad.kind != Kind::BannerView || !ad.loaded || ad.hidden) continue;
    out.push_back({"admob", ad.record->id, ad.position, ad.size});
  }
}

// ---------------------------------------------------------------------------------------------
// Full-screen ads.

void SimulatedMobileAds::LoadFullScreenAd(AdFormat format, std::string_view adUnitId,
                                          const AdRequest& request, ScreenOrientation orientation,
                                          LoadedCallback done) {
  std::lock_guard lock(network_.mutex());
  // Banners and native ads have their own load calls, so only the three full-screen formats pass.
  if (format != AdFormat::Interstitial && format != AdFormat::Rewarded &&
      format != AdFormat::AppOpen) {
    Log::Error("SimulatedAds: admob cannot load a ", AdFormatName(format), " as a full-screen ad");
    return;
  }
  Load load;
  load.kind = Kind::FullScreen;
  load.format = format;
  load.record = &network_.Unit(format, adUnitId);
  load.remaining = network_.LoadDelay(*load.record);
  load.done = std::move(done);
  ++load.record->stats.loads;
  // Remembered when the request is made, so LastRequest and LastOrientation answer before the load
  // does.
  Remember(adUnitId, request, orientation);
  loads_.push_back(std::move(load));
}

// True for a loaded full-screen ad that has not been used. It does not look at the screen, so a
// show can still fail because another ad is up.
bool SimulatedMobileAds::CanShowAd(AdHandle handle) const {
  std::lock_guard lock(network_.mutex());
  const Ad* ad = Find(handle);
  return ad && ad->kind == Kind::FullScreen && !ad->used;
}

void SimulatedMobileAds::ShowFullScreenAd(AdHandle handle, FullScreenAdCallbacks callbacks) {
  std::lock_guard lock(network_.mutex());
  Ad* ad = Find(handle);
  // Each failing path returns straight after this, so failedToShow is moved out and posted at most
  // once per show. Without an ad the error has an empty unit id.
  auto fail = [&](AdHandle owner, int code, const char* message) {
    AdError error{ad ? ad->record->id : std::string(), code, message};
    Log::Info("SimulatedAds: admob full-screen ad failed to show: ", message);
    network_.PostCallback(owner, [cb = std::move(callbacks.failedToShow), error] {
      if (cb) cb(error);
    });
  };
  if (!ad || ad->kind != Kind::FullScreen) return fail(0, ad_error::kNotReady, "no such ad");
  ++ad->record->stats.shows;
  if (ad->used) return fail(handle, ad_error::kNotReady, "ad already used");
  // Tested before the ad is marked as used, so an ad refused because the screen is busy can be
  // shown later.
  if (network_.screenBusy()) return fail(handle, ad_error::kAnotherAdShowing, "another ad is up");
  // Marked before the scripted failure is tried: an ad that fails to display is spent, and a
  // second show reports it as already used.
  ad->used = true;
  ad->record->stats.ready = false;
  if (network_.TakeShowFailure(ad->format)) return fail(handle, ad_error::kDisplayFailed, "failed");
  // Stored only once no failure is possible, since reward and close callbacks are needed long
  // after this call returns.
  ad->showCallbacks = std::move(callbacks);
  const FullScreenAdCallbacks& cb = ad->showCallbacks;
  // Each queued call holds its own copy of the function, so it does not depend on the stored
  // callbacks. They are queued in the order opened, impression, paid.
  network_.PostCallback(handle, [f = cb.opened] {
    if (f) f();
  });
  network_.PostCallback(handle, [f = cb.impression] {
    if (f) f();
  });
  network_.PostCallback(handle, [f = cb.paid] {
    if (f) f(kImpressionMicros, "USD");
  });
  ScreenAd screen;
  screen.network = "admob";
  screen.format = ad->format;
  screen.adUnitId = ad->record->id;
  // The handle serves as the token by which the OnScreen handlers look the ad up.
  network_.OpenScreen(std::move(screen), *this, handle, true);
}

void SimulatedMobileAds::DestroyFullScreenAd(AdHandle handle) {
  std::lock_guard lock(network_.mutex());
  Erase(handle);
}

void SimulatedMobileAds::OnScreenReward(uint64_t token) {
  Ad* ad = Find(static_cast<AdHandle>(token));
  // An ad destroyed while on screen is no longer found, and formats other than Rewarded earn
  // nothing.
  if (!ad || ad->format != AdFormat::Rewarded) return;
  network_.PostCallback(ad->handle, [f = ad->showCallbacks.rewardEarned] {
    if (f) f(AdReward{"Reward", 1});
  });
}

void SimulatedMobileAds::OnScreenClick(uint64_t) {}

// Posts closed but leaves the ad in ads_, marked as used, until DestroyFullScreenAd removes it.
void SimulatedMobileAds::OnScreenClosed(uint64_t token) {
  Ad* ad = Find(static_cast<AdHandle>(token));
  if (!ad) return;
  network_.PostCallback(ad->handle, [f = ad->showCallbacks.closed] {
    if (f) f();
  });
}

// ---------------------------------------------------------------------------------------------
// Native ads.

void SimulatedMobileAds::LoadNativeAd(std::string_view adUnitId, const AdRequest& request,
                                      std::function<void(AdHandle)> loaded,
                                      std::function<void(const AdError&)> failed) {
  std::lock_guard lock(network_.mutex());
  Load load;
  load.kind = Kind::Native;
  load.format = AdFormat::Native;
  load.record = &network_.Unit(AdFormat::Native, adUnitId);
  load.remaining = network_.LoadDelay(*load.record);
  // Success and failure have separate callbacks here, and Resolve posts one of them.
  load.nativeLoaded = std::move(loaded);
  load.nativeFailed = std::move(failed);
  ++load.record->stats.loads;
  Remember(adUnitId, request, ScreenOrientation::Unknown);
  loads_.push_back(std::move(load));
}

NativeAdContent SimulatedMobileAds::NativeAd(AdHandle handle) const {
  std::lock_guard lock(network_.mutex());
  const Ad* ad = Find(handle);
  // An unknown handle, or one of another kind, gives empty content; the content below is the same
  // for every native ad.
  if (!ad || ad->kind != Kind::Native) return {};
  NativeAdContent content;
  content.headline = "Simulated native ad";
  content.body = "An ad served by the simulated network.";
  content.callToAction = "Install";
  content.advertiser = "Simulated advertiser";
  // Sprites of the game's content, so a front end has something to draw.
  content.iconImage = "menu/gift";
  content.adChoicesImage = "menu/circle";
  return content;
}

bool SimulatedMobileAds::RegisterNativeAssetView(AdHandle handle, NativeAsset asset,
                                                 const GameObject* view) {
  std::lock_guard lock(network_.mutex());
  Ad* ad = Find(handle);
  // The view is only tested for null and is not kept; the asset alone is recorded, and repeats are
  // added again.
  if (!ad || ad->kind != Kind::Native || !view) return false;
  ad->registered.push_back(asset);
  return true;
}

void SimulatedMobileAds::DestroyNativeAd(AdHandle handle) {
  std::lock_guard lock(network_.mutex());
  Erase(handle);
}

// ---------------------------------------------------------------------------------------------
// Inspection.

AdRequest SimulatedMobileAds::LastRequest(std::string_view adUnitId) const {
  std::lock_guard lock(network_.mutex());
  // Matches by id alone, so an id used for two formats returns whichever request came last.
  for (const UnitRequest& r : requests_) {
    if (r.adUnitId == adUnitId) return r.request;
  }
  return {};
}

ScreenOrientation SimulatedMobileAds::LastOrientation(std::string_view adUnitId) const {
  std::lock_guard lock(network_.mutex());
  for (const UnitRequest& r : requests_) {
    if (r.adUnitId == adUnitId) return r.orientation;
  }
  return ScreenOrientation::Unknown;
}

// Counts ads that are not yet destroyed, including used ones and banner views without a fill.
// Requests still loading are not counted.
int SimulatedMobileAds::liveAds() const {
  std::lock_guard lock(network_.mutex());
  return static_cast<int>(ads_.size());
}

// Age in game seconds since creation: for a banner view since CreateBannerView, for other ads
// since their load filled. An unknown handle gives 0.
double SimulatedMobileAds::AgeOf(AdHandle handle) const {
  std::lock_guard lock(network_.mutex());
  const Ad* ad = Find(handle);
  return ad ? network_.gameTime() - ad->createdAt : 0;
}

// ---------------------------------------------------------------------------------------------
// Driven by the network.

void SimulatedMobileAds::Advance(float gameSeconds) {
  if (!initCallbacks_.empty()) {
    if (!initialized_) Log::Info("SimulatedAds: admob initialised");
    initialized_ = true;
    // Every waiting callback is posted, but the log line above appears only for the first start.
    for (auto& cb : initCallbacks_) {
      network_.PostCallback(0, [cb = std::move(cb)] {
        if (cb) cb();
      });
    }
    initCallbacks_.clear();
  }
  if (loads_.empty()) return;
  for (size_t i = 0; i < loads_.size();) {
    Load& l = loads_[i];
    l.remaining -= gameSeconds;
    // The time is reduced before the hold is checked, so a held load whose delay has run out
    // resolves on the first step after the hold ends.
    if (l.remaining > SimulatedAdNetwork::kTimeEpsilon || network_.held(l.format)) {
      ++i;
      continue;
    }
    // The index stays put after a removal. If B of A, B, C is finished, it leaves index 1, C moves
    // there and is handled next, so each load loses gameSeconds exactly once per step.
    due_.push_back(std::move(l));
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Resolving waits until the scan is over and keeps the order in which the loads were requested.
  for (Load& l : due_) Resolve(l, false);
  due_.clear();
}

// With ready false, full-screen ads of the format count as used and banner views as not loaded,
// and no callback is posted. With ready true, only waiting loads are filled, without regard to
// delay or hold; if no load is waiting, no ad appears.
void SimulatedMobileAds::SetReady(AdFormat format, bool ready) {
  if (!ready) {
    for (Ad& ad : ads_) {
      if (ad.kind == Kind::FullScreen && ad.format == format) ad.used = true;
      if (ad.kind == Kind::BannerView && format == AdFormat::Banner) ad.loaded = false;
    }
    return;
  }
  for (size_t i = 0; i < loads_.size();) {
    if (loads_[i].format != format) {
      ++i;
      continue;
    }
    due_.push_back(std::move(loads_[i]));
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (Load& l : due_) Resolve(l, true);
  due_.clear();
}

// Turns one finished load into its result. DecideLoad is asked only when the fill is not forced,
// so a forced one is counted here.
void SimulatedMobileAds::Resolve(Load& load, bool forceFill) {
  const bool fill = forceFill || network_.DecideLoad(*load.record) == AdFillScript::Step::Fill;
  if (forceFill) ++load.record->stats.fills;
  const std::string& id = load.record->id;
  Log::Info("SimulatedAds: admob ", AdFormatName(load.format), " ", id,
            fill ? " loaded" : " failed to load");
  AdError error{id, ad_error::kNoFill, "No fill"};
  switch (load.kind) {
    case Kind::BannerView: {
      // The view is looked up by handle, and a missing one ends the load without a callback.
      Ad* view = Find(load.view);
      if (!view) return;  // destroyed while loading
      if (fill) {
        view->loaded = true;
        view->record->stats.ready = true;
        view->record->stats.visible = !view->hidden;
        network_.BannersChanged();
        network_.PostCallback(view->handle, [f = view->bannerCallbacks.loaded] {
          if (f) f();
        });
      } else {
        // A failed load leaves the loaded flag as it was, so a view filled earlier keeps its ad.
        network_.PostCallback(view->handle, [f = view->bannerCallbacks.failedToLoad, error] {
          if (f) f(error);
        });
      }
      return;
    }
    case Kind::FullScreen: {
      if (!fill) {
        network_.PostCallback(0, [done = std::move(load.done), error] {
          // The error is a copy inside the lambda, so the pointer is good only during the call. A
          // failure passes handle 0 with an error, a fill passes a handle with null.
          if (done) done(0, &error);
        });
        return;
      }
      Ad ad;
      // The ad exists only from this point, which is why no handle is available while it loads.
      ad.handle = nextHandle_++;
      ad.kind = Kind::FullScreen;
      ad.format = load.format;
      ad.record = load.record;
      ad.createdAt = network_.gameTime();
      ad.record->stats.ready = true;
      ads_.push_back(std::move(ad));
      // The handle is read from ads_.back() because the local ad has been moved from. The ad is in
      // ads_ before the callback is posted, so the callback can show it straight away.
      network_.PostCallback(0, [done = std::move(load.done), h = ads_.back().handle] {
        if (done) done(h, nullptr);
      });
      return;
    }
    case Kind::Native: {
      if (!fill) {
        network_.PostCallback(0, [f = std::move(load.nativeFailed), error] {
          if (f) f(error);
        });
        return;
      }
      Ad ad;
      ad.handle = nextHandle_++;
      ad.kind = Kind::Native;
      ad.format = AdFormat::Native;
      ad.record = load.record;
      ad.createdAt = network_.gameTime();
      ads_.push_back(std::move(ad));
      network_.PostCallback(0, [f = std::move(load.nativeLoaded), h = ads_.back().handle] {
        if (f) f(h);
      });
      return;
    }
  }
}

// Keeps one entry per unit id and overwrites it, so requests_ grows with the number of ids and not
// with the number of loads.
void SimulatedMobileAds::Remember(std::string_view adUnitId, const AdRequest& request,
                                  ScreenOrientation orientation) {
  for (UnitRequest& r : requests_) {
    if (r.adUnitId == adUnitId) {
      r.request = request;
      r.orientation = orientation;
      return;
    }
  }
  requests_.push_back({std::string(adUnitId), request, orientation});
}

// Removes an ad of any kind. An unknown handle changes nothing, so a second destroy is not
// counted.
void SimulatedMobileAds::Erase(AdHandle handle) {
  auto it = std::find_if(ads_.begin(), ads_.end(), [&](const Ad& a) { return a.handle == handle; });
  if (it == ads_.end()) return;
  ++it->record->stats.destroys;
  if (it->kind == Kind::BannerView) {
    it->record->stats.visible = false;
    network_.BannersChanged();
    // Waiting loads of the view go with it, so its load callbacks are not posted for them. With
    // two loads waiting for handle 3, both are dropped and those of other views stay.
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(),
                                [&](const Load& l) { return l.view == handle; }),
                 loads_.end());
  }
  // Comes last, because the steps above still read the ad through the iterator.
  ads_.erase(it);
}

// Returns null for an unknown handle. The pointer is meant for use within the current call, before
// ads_ is changed.
SimulatedMobileAds::Ad* SimulatedMobileAds::Find(AdHandle handle) {
  for (Ad& ad : ads_) {
    if (ad.handle == handle) return &ad;
  }
  return nullptr;
}

const SimulatedMobileAds::Ad* SimulatedMobileAds::Find(AdHandle handle) const {
  for (const Ad& ad : ads_) {
    if (ad.handle == handle) return &ad;
  }
  return nullptr;
}

}  // namespace platform
