// ReplayGhost: the level's best finished run driven again beside the player, as a translucent
// car with no body: it leaves the start at the countdown's "GO!" together with the player's car
// and follows the best run's poses on the recorder's clock, so it crosses the line when the
// best run did. It shows only when the settings have ghosts on ("Ghosts", on unless switched
// off) and the level has a best run; it goes once its run is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class ReplayGhost : public platform::Component {
  STUNT_COMPONENT(ReplayGhost, platform::Component)

 public:
  /// After its last sample the ghost stays this long, then goes (seconds).
  static constexpr float kLinger = 1;

  void Reflect(platform::FieldVisitor& v) override;

  /// Builds the ghost car when there is a best run to show and ghosts are on.
  void OnStart() override;
  /// Follows the best run on the recorder's clock.
  void OnFrame() override;

  /// The puppet's object, hidden until the run starts.
  platform::Ref<platform::GameObject> ghostCar;
  /// What the ghost is made of: a see-through material.
  platform::MaterialRef ghostMaterial;

  // Run state, for scenarios.
  /// There is a ghost in this level: a best run, ghosts on.
  bool racing = false;
  /// Seconds of the best run being shown.
  float ghostTime = 0;

 private:
  void Show(bool on);
};
