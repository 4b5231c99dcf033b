// SimulatedAttribution: start and events. The app token is a key, so it is never logged.
#include "platform/sdk/SimulatedAttribution.h"

#include "platform/core/Log.h"

namespace platform {

void SimulatedAttribution::Start(const AttributionConfig& config) {
  if (started_) {
    Log::Warning("Attribution: already started; the second start is ignored");
    return;
  }
  if (config.appToken.empty()) Log::Warning("Attribution: started without an app token");
  started_ = true;
  config_ = config;
  Log::Info("Attribution: started in ",
            config.environment == AttributionEnvironment::Production ? "production" : "sandbox");
}

void SimulatedAttribution::TrackEvent(std::string_view eventToken) {
  if (!started_) {
    Log::Warning("Attribution: event before start ignored");
    return;
  }
  events_.emplace_back(eventToken);
}

}  // namespace platform
