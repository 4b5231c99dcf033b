// Mode numbers: the values of the saved `ModeNo` — the kind of play the menus last chose.
#pragma once

inline constexpr int kCareer = 1;
inline constexpr int kMegaRamp = 2;
inline constexpr int kFreeMode = 3;
/// The endless traffic mode.
inline constexpr int kDeathRace = 4;
inline constexpr int kMultiplayer = 5;
