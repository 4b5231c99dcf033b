// MenuAnalytics: the analytics events the menu screens send — each one call with an event
// name, one parameter name and one value, all fixed texts.
#pragma once

#include <string_view>

namespace platform {
class Analytics;
}

class MenuAnalytics {
 public:
  struct Event {
    std::string_view name;
    std::string_view parameter;
    std::string_view value;

    void SendTo(platform::Analytics& analytics) const;
  };

  /// The main menu starts.
  static constexpr Event MainMenuStarted{"mainmenu_started", "mainmenu_started", "started"};
  /// The main menu's play button.
  static constexpr Event MainMenuEnd{"mainmenu_end", "mainmenu_end", "end"};
  /// The main menu's ball match, and level selection's level, free-mode and death-race
  /// buttons.
  static constexpr Event LevelSelectionEnd{"levelselection_end", "levelselection_end", "end"};
  /// Car selection starts.
  static constexpr Event PlayerSelectionStarted{"player_selection_started",
                                                "player_selection_started", "started"};
  /// Car selection's play button.
  static constexpr Event PlayerSelectionEnded{"player_selection_ended", "player_selection_ended",
                                              "ended"};
  /// Level selection starts.
  static constexpr Event LevelSelectionStarted{"levelselection_started", "levelselection_started",
                                               "started"};
};
