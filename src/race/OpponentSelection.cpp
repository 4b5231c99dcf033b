// OpponentSelection: finding the two cars and filling the card.
#include "race/OpponentSelection.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "race/VehicleStats.h"

// Fills the opponent's card shortly after the scene starts. OnStart launches a routine that waits,
// looks up the player's car and the rival, and then calls UpdateUI, which can also be called by
// its registered name to fill the card again.
STUNT_REGISTER_COMPONENT(OpponentSelection, "OpponentSelection")

void OpponentSelection::Describe(platform::TypeBuilder<OpponentSelection>& t) {
  t.Method("UpdateUI", &OpponentSelection::UpdateUI);
}

void OpponentSelection::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("playerAvaters", playerAvaters);
  v("opponentAvatarUi", opponentAvatarUi);
  v("opponentNameUi", opponentNameUi);
  v("player", player);
  v("opponent", opponent);
}

void OpponentSelection::OnStart() {
  StartRoutine(TakeRacers());
}

platform::Routine OpponentSelection::TakeRacers() {
  co_await platform::Seconds(kStartDelay);
  for (platform::CarController* car : world().FindAll<platform::CarController>()) {
    // Both kinds of racer have a CarController; the player's is the first without an AiRacer
    // beside it. If there is none, `player` keeps its earlier value.
    if (!car->GetComponent<platform::AiRacer>()) {
      player = car;
      break;
    }
  }
  opponent = world().FindFirst<platform::AiRacer>();
  UpdateUI();
}

void OpponentSelection::UpdateUI() {
  if (platform::Image* avatar = opponentAvatarUi.Get(); avatar && !playerAvaters.empty()) {
    // Picked anew on each call, and before the rival is checked, so the picture changes even when
    // the name cannot be filled in.
    const int pick = world().services().random.Range(0, static_cast<int>(playerAvaters.size()));
    avatar->sprite = playerAvaters[static_cast<size_t>(pick)];
  }
  platform::AiRacer* rival = opponent.Get();
  const VehicleStats* stats = rival ? rival->GetComponent<VehicleStats>() : nullptr;
  if (!stats) {
    platform::Log::Error("OpponentSelection: no computer-driven racer with race statistics !");
    return;
  }
  if (platform::Text* name = opponentNameUi.Get()) name->SetText(stats->racerName());
}
