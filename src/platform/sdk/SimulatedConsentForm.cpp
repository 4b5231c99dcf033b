// SimulatedConsentForm: consent information updates and the form on screen.
#include "platform/sdk/SimulatedConsentForm.h"

#include "platform/core/Log.h"

namespace platform {

// Simulates the consent dialogue: an information update decides whether a form is needed, and
// showing it ends in a kept choice. RequestConsentInfoUpdate must succeed once before
// LoadAndShowConsentFormIfRequired will do anything but report an error. A required form is opened
// on the network's shared screen under a fresh token, and Answer or a plain close leads to
// OnScreenClosed, which stores the choice. The state is guarded by the network's mutex, and
// completions are posted instead of being called while it is held.
void SimulatedConsentForm::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                    Completion done) {
  std::lock_guard lock(network_.mutex());
  ++updates_;
  last_ = parameters;
  std::optional<FormError> error;
  // Scripted failures come before the online check, so each one uses up one of failures_ even when
  // the device is offline.
  if (failures_ > 0) {
    --failures_;
    error = FormError{ad_error::kConsentUpdateFailed, "Consent information update failed"};
  } else if (online_ && !online_()) {
    error = FormError{ad_error::kConsentUpdateFailed, "No internet connection"};
  } else {
    updated_ = true;
    // Storage is read only while no choice is known, so a choice made in this run is not
    // overwritten by an older stored one.
    if (read_ && choice_ == ConsentChoice::Unknown) choice_ = read_();
    const bool eea = parameters.debugSettings.debugGeography == DebugGeography::EEA ||
                     (inEea_ && parameters.debugSettings.debugGeography != DebugGeography::NotEEA);
    // For example, NotEEA gives false even with inEea_ set, while EEA gives true on any device as
    // long as the choice is Unknown.
    asked_ = eea && choice_ == ConsentChoice::Unknown;
  }
  network_.PostMain([done = std::move(done), error] {
    if (done) done(error);
  });
}

void SimulatedConsentForm::LoadAndShowConsentFormIfRequired(Completion dismissed) {
  std::lock_guard lock(network_.mutex());
  std::optional<FormError> error;
  // Told by the control surface until the form loads, as a tester switches the region.
  required_ = requiredOverride_.value_or(asked_);
  if (!updated_) {
    error = FormError{1, "Consent information was not requested"};
  } else if (required_ && !answered_ && network_.screenBusy()) {
    error = FormError{3, "Another form or ad is on screen"};
  } else if (required_ && !answered_) {
    ++formsShown_;
    // The completion waits here until the form closes; the other branches post theirs at once.
    pendingDismissal_ = std::move(dismissed);
    ScreenAd form;
    form.network = "consent";
    form.consentForm = true;
    network_.OpenScreen(std::move(form), *this, ++token_, false);
    return;
  }
  network_.PostMain([dismissed = std::move(dismissed), error] {
    if (dismissed) dismissed(error);
  });
}

void SimulatedConsentForm::OnScreenClosed(uint64_t token) {
  // A close carrying an older token belongs to an earlier form and must not record an answer.
  if (token != token_) return;
  answered_ = true;
  choice_ = answer_;
  // Back to the default, so that a later close without Answer does not repeat this choice.
  answer_ = ConsentChoice::NonPersonalised;
  if (write_) write_(choice_);
  network_.PostMain([dismissed = std::move(pendingDismissal_)] {
    if (dismissed) dismissed(std::nullopt);
  });
  pendingDismissal_ = nullptr;
}

ConsentChoice SimulatedConsentForm::Choice() const {
  std::lock_guard lock(network_.mutex());
  return choice_;
}

void SimulatedConsentForm::SetStorage(std::function<ConsentChoice()> read,
                                      std::function<void(ConsentChoice)> write) {
  std::lock_guard lock(network_.mutex());
  read_ = std::move(read);
  write_ = std::move(write);
}

bool SimulatedConsentForm::Answer(ConsentChoice choice) {
  std::lock_guard lock(network_.mutex());
  if (!network_.showing() || !network_.screenAd().consentForm) return false;
  // Set before Close, because OnScreenClosed takes the choice from answer_.
  answer_ = choice;
  return network_.Close();
}

void SimulatedConsentForm::SetInEea(bool inEea) {
  std::lock_guard lock(network_.mutex());
  inEea_ = inEea;
}

void SimulatedConsentForm::SetOnline(std::function<bool()> online) {
  std::lock_guard lock(network_.mutex());
  online_ = std::move(online);
}

void SimulatedConsentForm::FailUpdates(int count) {
  std::lock_guard lock(network_.mutex());
  // Counts add up over calls, and zero or negative ones are ignored.
  failures_ += count > 0 ? count : 0;
}

void SimulatedConsentForm::SetFormRequired(std::optional<bool> required) {
  std::lock_guard lock(network_.mutex());
  requiredOverride_ = required;
}

int SimulatedConsentForm::updateCount() const {
  std::lock_guard lock(network_.mutex());
  return updates_;
}

int SimulatedConsentForm::formsShown() const {
  std::lock_guard lock(network_.mutex());
  return formsShown_;
}

ConsentRequestParameters SimulatedConsentForm::lastParameters() const {
  std::lock_guard lock(network_.mutex());
  return last_;
}

}  // namespace platform
