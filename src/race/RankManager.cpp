// RankManager: collecting the racers and ranking them.
#include "race/RankManager.h"

#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "race/RaceMode.h"

// Keeps a sorted view of the racers and writes each one's place back into its VehicleStats.
// Collect fills `racers` once; every UpdateRanks then rebuilds `_racers` from it through Enter,
// sorts indices in `order_` and hands out the ranks. StopUpdatingRanks ends the repetition and
// leaves the last ranks standing.
STUNT_REGISTER_COMPONENT(RankManager, "RankManager")

platform::Ref<RankManager> RankManager::Instance;

namespace {
// A fresh process has no ranking.
const bool g_rankManagerRegistered =
    platform::ProcessStatics::Register("RankManager", [] { RankManager::Instance = nullptr; });
}  // namespace

void RankManager::Describe(platform::TypeBuilder<RankManager>& t) {
  t.Method("UpdateRanks", &RankManager::UpdateRanks)
      .Method("StopUpdatingRanks", &RankManager::StopUpdatingRanks);
}

void RankManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("racers", racers);
  v("temp", temp);
}

void RankManager::OnCreate() {
  // A manager already registered keeps its place, so a second one does not take over `Instance`.
  if (!Instance) Instance = this;
}

void RankManager::OnStart() {
  if (RaceMode::Active()) StartRoutine(Collect());
}

platform::Routine RankManager::Collect() {
  co_await platform::Seconds(kCollectDelay);
  racers.clear();
  for (VehicleStats* racer : world().FindAll<VehicleStats>()) racers.emplace_back(racer);
  _racers.reserve(racers.size());
  temp.reserve(racers.size());
  order_.reserve(racers.size());
  // Fills `_racers` at once, so that TotalRacers and GetRacerVehicles have an answer before the
  // first ranking a second later.
  Enter();
  // A finish before the racers were even collected leaves the ranking frozen.
  if (!stopped_) ScheduleRepeating("UpdateRanks", kFirstUpdate, kUpdateInterval);
}

void RankManager::Enter() {
  _racers.clear();
  for (const platform::Ref<VehicleStats>& racer : racers) {
    // Racers whose reference has gone null are left out, so the total shrinks and the places close
    // up.
    if (const VehicleStats* stats = racer.Get()) {
      _racers.emplace_back(racer, stats->GetDistanceFromLastPoint());
    }
  }
}

void RankManager::UpdateRanks() {
  Enter();
  // Insertion sort: stable, so equal paths keep `racers` order, and it needs no buffer.
  order_.clear();
  // With remaining paths 300, 120 and 300, `order_` grows from 0 to 1, 0 and then 1, 0, 2. The
  // racers therefore get ranks 2, 1 and 3.
  for (size_t i = 0; i < _racers.size(); ++i) {
    size_t at = order_.size();
    order_.push_back(i);
    // The strict comparison is what keeps ties in order: an equal path stops the shift.
    while (at > 0 && _racers[order_[at - 1]].second > _racers[i].second) {
      order_[at] = order_[at - 1];
      --at;
    }
    order_[at] = i;
  }
  temp.clear();
  for (size_t place = 0; place < order_.size(); ++place) {
    const auto& [racer, remaining] = _racers[order_[place]];
    temp.push_back(remaining);
    if (VehicleStats* stats = racer.Get()) stats->SetRank(static_cast<int>(place) + 1);
  }
}

void RankManager::StopUpdatingRanks() {
  // The flag covers a stop that comes before Collect has scheduled anything; cancelling alone
  // would have no effect then.
  stopped_ = true;
  if (IsScheduled("UpdateRanks")) CancelScheduled("UpdateRanks");
}

std::vector<const RacerLink*> RankManager::GetRacerVehicles() const {
  std::vector<const RacerLink*> out;
  out.reserve(_racers.size());
  for (const auto& entry : _racers) {
    if (const VehicleStats* stats = entry.first.Get()) out.push_back(stats);
  }
  return out;
}
