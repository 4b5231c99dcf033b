// RacePosition: the place label of the race.
#include "race/RacePosition.h"

#include <string>

#include "race/RankManager.h"

// Turns the ranking's results into a label through a per-frame check. ShowPosition only sets a
// flag; OnFrame then finds the player's racer through RankManager, decides whether the label may
// be seen, and rewrites the text if the numbers differ from the cached ones. Visibility goes
// through SetShown, which remembers the last state.
STUNT_REGISTER_COMPONENT(RacePosition, "RacePosition")

void RacePosition::Describe(platform::TypeBuilder<RacePosition>& t) {
  t.Method("ShowPosition", &RacePosition::ShowPosition);
}

void RacePosition::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("positionText", positionText);
  v("badge", badge);
}

void RacePosition::OnStart() {
  // `shown_` starts true, so this call gets past SetShown's equality test and really hides the
  // badge.
  SetShown(false);
}

void RacePosition::ShowPosition() {
  racing_ = true;
}

VehicleStats* RacePosition::Player() {
  if (VehicleStats* found = player_.Get()) return found;
  // Looked for until the ranking has collected the racers: a few frames at the start.
  const RankManager* ranking = RankManager::Instance.Get();
  if (!ranking) return nullptr;
  for (const platform::Ref<VehicleStats>& racer : ranking->racers) {
    VehicleStats* stats = racer.Get();
    if (stats && stats->gameObject().CompareTag("Player")) {
      player_ = stats;
      return stats;
    }
  }
  return nullptr;
}

void RacePosition::OnFrame() {
  const VehicleStats* player = racing_ ? Player() : nullptr;
  const RankManager* ranking = RankManager::Instance.Get();
  // A rank of 0 means no ranking has reached this car yet, so the label stays hidden rather than
  // showing "0/4".
  const bool on = player && ranking && player->rank() > 0 && !player->isRaceCompleted;
  SetShown(on);
  if (!on) return;
  const int rank = player->rank();
  const int total = ranking->TotalRacers();
  if (rank == rank_ && total == total_) return;
  rank_ = rank;
  total_ = total;
  if (platform::Text* label = positionText.Get()) {
    label->SetText(std::to_string(rank) + "/" + std::to_string(total));
  }
}

void RacePosition::SetShown(bool on) {
  if (on == shown_) return;
  shown_ = on;
  platform::GameObject* shown = badge.Get();
  if (!shown && positionText) shown = &positionText->gameObject();
  // The component's own object is left active, so hiding the label never switches off the object
  // this code runs on.
  if (shown && shown != &gameObject()) shown->SetActive(on);
}
