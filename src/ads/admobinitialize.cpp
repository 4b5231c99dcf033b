// admobinitialize: the start of the mobile-ads SDK behind the consent gate.
#include "ads/admobinitialize.h"

#include "ads/ConsentGate.h"
#include "ads/ORBAdsManager.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Starts the ads SDK through one of two paths: at creation when the consent gate is already open,
// or else from a routine that waits for it to open. `initialized_` keeps OnStart from starting the
// second path after the first.
STUNT_REGISTER_COMPONENT(admobinitialize, "admobinitialize")

void admobinitialize::OnCreate() {
  ConsentGate::OpenIfAnsweredBefore(world().services().preferences);
  if (ConsentGate::IsOpen()) Initialize();
}

void admobinitialize::OnStart() {
  if (!initialized_) StartRoutine(InitializeAfterConsent());
}

platform::Routine admobinitialize::InitializeAfterConsent() {
  co_await platform::Until([] { return ConsentGate::IsOpen(); });
  Initialize();
}

void admobinitialize::Initialize() {
  initialized_ = true;
  // Read only now, so an answer given during the wait counts.
  const bool consent = PreferenceKeys::ConsentValue.Get(world().services().preferences) ==
                       PreferenceKeys::kPersonalisedAds;
  ORBAdsManager::InitializeAds(world(), consent, nullptr);
}
