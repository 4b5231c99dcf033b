// Scenes: the scene table — the names the screens keep in their NextScene and PreviousScene
// fields (loaded by the text of the member's name), and the scenes loaded by literal name.
#pragma once

#include <string_view>

#include "platform/core/Reflection.h"

enum class Scenes {
  SplashScreen = 0,
  MainMenu = 1,
  LevelSelection = 2,
  PlayerSelection = 3,
  CarrerLevel = 4,
  MegaRampLevel = 5,
  MultiPlayerLevel = 6,
  DeathRace = 7,
};
/// Members by name, for scene files ("NextScene": "MainMenu").
const platform::EnumInfo& DescribeEnum(Scenes*);
/// The scene name of a member; "" for a value that is not one.
std::string_view SceneName(Scenes scene);

/// Scenes the game loads by literal name rather than through `Scenes`.
struct SceneNames {
  /// The build's first scene: waits, then opens the consent step.
  static constexpr std::string_view Opening = "Opening";
  static constexpr std::string_view Consent = "Consent";
  /// The consent step's default next scene.
  static constexpr std::string_view SplashScreen = "SplashScreen";
  /// The endless traffic mode.
  static constexpr std::string_view EndlessMode = "Endless Mode";
  /// The endless mode's main-menu button.
  static constexpr std::string_view MainMenu = "MainMenu";
  /// The level end's new-car popup.
  static constexpr std::string_view PlayerSelection = "PlayerSelection";
  /// The truck course's mini game.
  static constexpr std::string_view Car2dGame = "Car2dGame";
};
