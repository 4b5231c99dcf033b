// BidderSdk: the operations of the header bidder that bids into the mediation SDK's auctions,
// by role. Its answers are delivered on the main thread, at the start of a frame.
#pragma once

#include <functional>
#include <string_view>

#include "platform/sdk/AdTypes.h"

namespace platform {

/// The mediation network the bidder's answers are meant for.
enum class MediationNetwork : uint8_t { None, Max };

class BidderSdk {
 public:
  using BidSuccess = std::function<void(const BidResponse&)>;
  using BidFailure = std::function<void(const BidError&)>;

  virtual ~BidderSdk() = default;

  virtual void Initialize(std::string_view appKey) = 0;
  virtual bool IsInitialized() const = 0;
  /// Declares which mediation network runs the auction.
  virtual void SetMediationNetwork(MediationNetwork network) = 0;

  /// A bid for a banner slot of `size`; exactly one of the callbacks runs. A callback that
  /// reaches a component should hold a Ref to it: the answer may outlive the component.
  virtual void RequestBannerBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                                BidFailure onFailure) = 0;
  /// A bid for a full-screen video slot (interstitial or rewarded).
  virtual void RequestVideoBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                               BidFailure onFailure) = 0;
};

}  // namespace platform
