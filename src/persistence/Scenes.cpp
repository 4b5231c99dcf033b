// Scenes: names of the members.
#include "persistence/Scenes.h"

// Ties scene numbers to their names through one table, built on the first call and shared by later
// ones. SceneName looks a number up there and returns an empty view when the table has no such
// entry.
const platform::EnumInfo& DescribeEnum(Scenes*) {
  static const platform::EnumInfo info{"Scenes",
                                       {{"SplashScreen", 0},
                                        {"MainMenu", 1},
                                        {"LevelSelection", 2},
                                        {"PlayerSelection", 3},
                                        {"CarrerLevel", 4},
                                        {"MegaRampLevel", 5},
                                        {"MultiPlayerLevel", 6},
                                        {"DeathRace", 7}}};
  return info;
}

std::string_view SceneName(Scenes scene) {
  // The null pointer only selects the overload for Scenes; its parameter is unnamed and never
  // read.
  const std::string_view* name =
      DescribeEnum(static_cast<Scenes*>(nullptr)).NameOf(static_cast<int>(scene));
  return name ? *name : std::string_view();
}
