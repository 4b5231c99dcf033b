// SimulatedConsentForm: the consent-form SDK of the simulated network. A form is required when
// the request's debug geography is the EEA (or when the control surface says so); it stays on
// screen until the viewer closes it, and is not asked again in this run once answered.
#pragma once

#include <optional>

#include "platform/sdk/ConsentFormSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace platform {

class SimulatedConsentForm final : public ConsentFormSdk, public SimulatedAdNetwork::ScreenClient {
 public:
  explicit SimulatedConsentForm(SimulatedAdNetwork& network) : network_(network) {}

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                Completion done) override;
  void LoadAndShowConsentFormIfRequired(Completion dismissed) override;

  void OnScreenReward(uint64_t) override {}
  void OnScreenClick(uint64_t) override {}
  void OnScreenClosed(uint64_t token) override;

  void FailUpdates(int count);
  /// Overrides the geography rule; nullopt restores it.
  void SetFormRequired(std::optional<bool> required);

  int updateCount() const;
  int formsShown() const;
  ConsentRequestParameters lastParameters() const;

 private:
  SimulatedAdNetwork& network_;
  int failures_ = 0;
  std::optional<bool> requiredOverride_;
  bool updated_ = false;
  bool required_ = false;
  bool answered_ = false;
  int updates_ = 0;
  int formsShown_ = 0;
  uint64_t token_ = 0;
  ConsentRequestParameters last_;
  Completion pendingDismissal_;
};

}  // namespace platform
