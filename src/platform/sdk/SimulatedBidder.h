// SimulatedBidder: the header bidder of the simulated network. A bid answers after a short
// delay (game seconds), by the script of its kind, on the main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AdFillScript.h"
#include "platform/sdk/BidderSdk.h"

namespace platform {

class SimulatedAdNetwork;

class SimulatedBidder final : public BidderSdk {
 public:
  enum class Kind : unsigned char { Banner, Video };

  /// One bid request as it was made, for tests.
  struct Request {
    Kind kind = Kind::Banner;
    std::string slotId;
    AdSize size;
  };

  explicit SimulatedBidder(SimulatedAdNetwork& network) : network_(network) {}

  void Initialize(std::string_view appKey) override;
  bool IsInitialized() const override;
  void SetMediationNetwork(MediationNetwork network) override;
  void RequestBannerBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                        BidFailure onFailure) override;
  void RequestVideoBid(std::string_view slotId, AdSize size, BidSuccess onSuccess,
                       BidFailure onFailure) override;

  void FailBids(Kind kind, int count);
  bool SetScript(Kind kind, std::string_view steps);
  /// Game seconds from a request to its answer (default 0.1).
  void SetDelay(float seconds);

  /// Every call made to the bidder, initialisation included.
  int callCount() const;
  std::vector<Request> requests() const;
  std::string appKey() const;
  MediationNetwork mediationNetwork() const;

  /// Driven by the network, with its mutex held.
  void Advance(float gameSeconds);

 private:
  struct Pending {
    Request request;
    float remaining = 0;
    BidSuccess onSuccess;
    BidFailure onFailure;
  };
  void AddRequest(Kind kind, std::string_view slotId, AdSize size, BidSuccess ok, BidFailure fail);

  SimulatedAdNetwork& network_;
  AdFillScript scripts_[2];
  float delay_ = 0.1f;
  int calls_ = 0;
  bool initialized_ = false;
  std::string appKey_;
  MediationNetwork mediationNetwork_ = MediationNetwork::None;
  std::vector<Request> requests_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;
};

}  // namespace platform
