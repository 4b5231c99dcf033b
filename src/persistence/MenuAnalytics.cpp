// MenuAnalytics: sending one menu event.
#include "persistence/MenuAnalytics.h"

#include "platform/services/Analytics.h"

void MenuAnalytics::Event::SendTo(platform::Analytics& analytics) const {
  analytics.LogEvent(name, parameter, value);
}
