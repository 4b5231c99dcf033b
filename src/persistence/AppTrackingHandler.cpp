// AppTrackingHandler: the opening scene's wait.
#include "persistence/AppTrackingHandler.h"

#include "persistence/Scenes.h"
#include "platform/core/World.h"

// Starts a routine that waits `kWait` seconds without blocking the frame, then replaces the
// opening scene with the consent scene.
STUNT_REGISTER_COMPONENT(AppTrackingHandler, "AppTrackingHandler")

void AppTrackingHandler::OnStart() {
  StartRoutine(OpenConsent());
}

platform::Routine AppTrackingHandler::OpenConsent() {
  co_await platform::Seconds(kWait);
  world().LoadScene(SceneNames::Consent);
}
