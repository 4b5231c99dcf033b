// ConsentFormSdk: the operations of the consent-form SDK that asks for the player's consent
// where the regulations require it, by role. Its callbacks run on the main thread, at the start
// of a frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Where the SDK pretends the device is, for testing the form.
enum class DebugGeography : uint8_t { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
};

/// What the user chose in the form: ads personalised or not (Unknown until the form is answered).
enum class ConsentChoice : uint8_t { Unknown, Personalised, NonPersonalised };

class ConsentFormSdk {
 public:
  using Completion = std::function<void(const std::optional<FormError>& error)>;

  virtual ~ConsentFormSdk() = default;

  /// Asks whether a form is required for this user; `done` carries an error on failure.
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                        Completion done) = 0;
  /// Loads and shows the form when one is required; `dismissed` runs when the user closed it,
  /// or at once (without error) when none is required.
  virtual void LoadAndShowConsentFormIfRequired(Completion dismissed) = 0;
  /// The user's choice, made on this start or an earlier one (the SDK keeps it).
  virtual ConsentChoice Choice() const = 0;
};

}  // namespace platform
