// AttributionSdk: the operations of the install-attribution SDK, by role.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class AttributionEnvironment : uint8_t { Sandbox, Production };

struct AttributionConfig {
  /// The application token of the attribution dashboard (a build setting).
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  /// Starts tracking; a second start is ignored.
  virtual void Start(const AttributionConfig& config) = 0;
  virtual bool IsStarted() const = 0;
  /// Reports an event by its dashboard token.
  virtual void TrackEvent(std::string_view eventToken) = 0;
};

}  // namespace platform
