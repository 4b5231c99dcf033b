// SimulatedAttribution: the attribution SDK of the simulated network: it remembers that it was
// started and which events were reported, and sends nothing anywhere.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AttributionSdk.h"

namespace platform {

class SimulatedAttribution final : public AttributionSdk {
 public:
  void Start(const AttributionConfig& config) override;
  bool IsStarted() const override { return started_; }
  void TrackEvent(std::string_view eventToken) override;

  const AttributionConfig& config() const { return config_; }
  const std::vector<std::string>& events() const { return events_; }

 private:
  bool started_ = false;
  AttributionConfig config_;
  std::vector<std::string> events_;
};

}  // namespace platform
