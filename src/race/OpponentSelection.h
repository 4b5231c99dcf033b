// OpponentSelection: the opponent card at the start of a race. Shortly after play starts it
// takes the player's car and the first computer-driven car and shows a random avatar beside
// that opponent's racer name.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AiRacer.h"
#include "platform/vehicle/CarController.h"

class OpponentSelection : public platform::Component {
  STUNT_COMPONENT(OpponentSelection, platform::Component)

 public:
  /// The racers have drawn their names by then (s).
  static constexpr float kStartDelay = 0.1f;

  static void Describe(platform::TypeBuilder<OpponentSelection>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;

  /// Draws the avatar and writes the opponent's name.
  void UpdateUI();

  /// Avatars to draw from.
  std::vector<platform::SpriteRef> playerAvaters;
  platform::Ref<platform::Image> opponentAvatarUi;
  platform::Ref<platform::Text> opponentNameUi;
  /// The player's car: the first active car that no computer drives.
  platform::Ref<platform::CarController> player;
  /// The first computer-driven car of the scene.
  platform::Ref<platform::AiRacer> opponent;

 private:
  platform::Routine TakeRacers();
};
