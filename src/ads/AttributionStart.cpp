// AttributionStart: starting the attribution SDK behind the consent gate.
#include "ads/AttributionStart.h"

#include "ads/ConsentGate.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/services/Services.h"

// Starts attribution at once when the consent gate is open, and otherwise from a routine that
// waits for it. Both paths end in Start, which checks the SDK's own state.
STUNT_REGISTER_COMPONENT(AttributionStart, "AttributionStart")

void AttributionStart::OnEnable() {
  // Must precede the IsOpen check, so an answer from an earlier run avoids the wait.
  ConsentGate::OpenIfAnsweredBefore(world().services().preferences);
  if (ConsentGate::IsOpen()) {
    Start();
  } else {
    StartRoutine(StartAfterConsent());
  }
}

platform::Routine AttributionStart::StartAfterConsent() {
  co_await platform::Until([] { return ConsentGate::IsOpen(); });
  Start();
}

void AttributionStart::Start() {
  platform::AttributionSdk& sdk = world().System<platform::AdSdks>().attribution();
  // Several objects or waiting routines can get here; the first one starts the SDK.
  if (sdk.IsStarted()) return;
  const platform::BuildSettings& settings = world().services().buildSettings;
  platform::AttributionConfig config;
  config.appToken = settings.Text("attribution.sdkKey");
  // Any text other than exactly "production" selects the sandbox.
  config.environment = settings.Text("attribution.environment") == "production"
                           ? platform::AttributionEnvironment::Production
                           : platform::AttributionEnvironment::Sandbox;
  sdk.Start(config);
  platform::Log::Info("Attribution started");
}
