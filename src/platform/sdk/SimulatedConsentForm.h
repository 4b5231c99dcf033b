// SimulatedConsentForm: the consent-form SDK of the simulated network. A form is required when
// the device is in the EEA (or the request's debug geography says so) and no choice is kept
// from an earlier start (or when
// the control surface says so); it stays on screen until the viewer answers or closes it (a
// close without an answer chooses non-personalised ads), and is not asked again once answered.
// The choice is kept through the storage hook, as the real SDK keeps it on the device.
#pragma once

#include <functional>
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
  ConsentChoice Choice() const override;

  /// Where the choice is kept between starts (the device's storage of the SDK).
  void SetStorage(std::function<ConsentChoice()> read, std::function<void(ConsentChoice)> write);
  /// Whether the device is online; updates fail without the internet.
  void SetOnline(std::function<bool()> online);
  /// The viewer answers the form on screen; false when no form is up.
  bool Answer(ConsentChoice choice);

  void OnScreenReward(uint64_t) override {}
  void OnScreenClick(uint64_t) override {}
  void OnScreenClosed(uint64_t token) override;

  void FailUpdates(int count);
  /// The device is in the European Economic Area, where the form is asked for until answered.
  void SetInEea(bool inEea);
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
  ConsentChoice choice_ = ConsentChoice::Unknown;
  ConsentChoice answer_ = ConsentChoice::NonPersonalised;
  std::function<bool()> online_;
  bool asked_ = false;
  bool inEea_ = false;
  std::function<ConsentChoice()> read_;
  std::function<void(ConsentChoice)> write_;
};

}  // namespace platform
