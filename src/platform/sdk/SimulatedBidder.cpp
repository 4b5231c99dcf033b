// SimulatedBidder: bid requests, their delays and answers.
#include "platform/sdk/SimulatedBidder.h"

#include "platform/core/Log.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace platform {

void SimulatedBidder::Initialize(std::string_view appKey) {
  std::lock_guard lock(network_.mutex());
  // `calls_` counts what the game asks of the SDK: initialising, setting the mediation network and
  // requesting bids. Test controls such as SetDelay and FailBids do not count.
  ++calls_;
  initialized_ = true;
  appKey_ = std::string(appKey);
}

bool SimulatedBidder::IsInitialized() const {
  std::lock_guard lock(network_.mutex());
  return initialized_;
}

void SimulatedBidder::SetMediationNetwork(MediationNetwork network) {
  std::lock_guard lock(network_.mutex());
  ++calls_;
  mediationNetwork_ = network;
}

void SimulatedBidder::RequestBannerBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                                       BidFailure onFailure) {
  AddRequest(Kind::Banner, slotId, size, std::move(onSuccess), std::move(onFailure));
}

void SimulatedBidder::RequestVideoBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                                      BidFailure onFailure) {
  AddRequest(Kind::Video, slotId, size, std::move(onSuccess), std::move(onFailure));
}

// Both kinds of request end here. Nothing is answered now; the request waits in `pending_` until
// Advance has run its delay down.
void SimulatedBidder::AddRequest(Kind kind, std::string_view slotId, AdSize size, BidSuccess ok,
                                 BidFailure fail) {
  std::lock_guard lock(network_.mutex());
  ++calls_;
  // Only a warning: the request is still recorded and answered.
  if (!initialized_) Log::Warning("SimulatedAds: bid request before the bidder was initialised");
  Request r{kind, std::string(slotId), size};
  // Copied into the lasting history first, because the next line moves `r` away. The delay is
  // fixed at this point too, so a later SetDelay affects only later requests.
  requests_.push_back(r);
  pending_.push_back({std::move(r), delay_, std::move(ok), std::move(fail)});
}

void SimulatedBidder::FailBids(Kind kind, int count) {
  std::lock_guard lock(network_.mutex());
  scripts_[static_cast<int>(kind)].PrependFailures(count);
}

bool SimulatedBidder::SetScript(Kind kind, std::string_view steps) {
  std::lock_guard lock(network_.mutex());
  return scripts_[static_cast<int>(kind)].Parse(steps);
}

void SimulatedBidder::SetDelay(float seconds) {
  std::lock_guard lock(network_.mutex());
  delay_ = seconds < 0 ? 0 : seconds;
}

int SimulatedBidder::callCount() const {
  std::lock_guard lock(network_.mutex());
  return calls_;
}

std::vector<SimulatedBidder::Request> SimulatedBidder::requests() const {
  std::lock_guard lock(network_.mutex());
  // Returns a copy, so the caller can read it after the lock is released while new requests
  // arrive.
  return requests_;
}

std::string SimulatedBidder::appKey() const {
  std::lock_guard lock(network_.mutex());
  return appKey_;
}

MediationNetwork SimulatedBidder::mediationNetwork() const {
  std::lock_guard lock(network_.mutex());
  return mediationNetwork_;
}

// Called from the network's Advance with the mutex already held. Requests that have run out are
// first moved to `due_`, then answered in the order they were made.
void SimulatedBidder::Advance(float gameSeconds) {
  if (pending_.empty()) return;
  for (size_t i = 0; i < pending_.size();) {
    pending_[i].remaining -= gameSeconds;
    if (pending_[i].remaining > SimulatedAdNetwork::kTimeEpsilon) {
      ++i;
      continue;
    }
    due_.push_back(std::move(pending_[i]));
    // `i` stays put because the next request slides into this place. With the first of three due,
    // the old second is examined at index 0.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (Pending& p : due_) {
    const Request& r = p.request;
    // The outcome is decided when the answer is due, so failures set after a request was made can
    // still hit it. Each kind has its own script.
    if (scripts_[static_cast<int>(r.kind)].Next() == AdFillScript::Step::Fill) {
      // A 320 by 50 request is answered with "sim-320x50".
      BidResponse response{
          r.slotId, r.size,
          "sim-" + std::to_string(r.size.width) + "x" + std::to_string(r.size.height)};
      // The closure owns the callback and a copy of the response, since `due_` is cleared before
      // delivery. The network takes its queue after advancing the bidder, so the answer goes out
      // in the same frame, without the mutex held.
      network_.PostMain([ok = std::move(p.onSuccess), response] {
        if (ok) ok(response);
      });
    } else {
      Log::Info("SimulatedAds: bid for slot ", r.slotId, " failed");
      BidError error{r.slotId, ad_error::kBidFailed, "No bid"};
      network_.PostMain([fail = std::move(p.onFailure), error] {
        if (fail) fail(error);
      });
    }
  }
  due_.clear();
}

}  // namespace platform
