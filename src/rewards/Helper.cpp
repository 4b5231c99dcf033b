// Helper: the real-time countdown, the "{0}" formatting, collision directions, child search.
#include "rewards/Helper.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/services/Services.h"

namespace {
// Drops the fraction toward zero, so 0.9 s and -0.9 s both give 0, and a countdown with less than
// a full second left counts as finished.
int64_t WholeSeconds(platform::TimeSpan span) {
  return span.Ticks() / platform::TimeSpan::TicksPerSecond;  // truncates toward zero
}
}  // namespace

// Only launches the routine. The text and the callback are moved into it because they are needed
// long after this call has returned.
void Helper::StartRealtimeCountdown(platform::Component& instance,
                                    platform::DateTime countdownStartTime,
                                    float totalCountdownDurationInMinutes,
                                    std::string stringToConcat,
                                    platform::Ref<platform::Text> countdownUi,
                                    std::function<void()> onCountdownEnd) {
  instance.StartRoutine(
      RealtimeCountdown(instance, countdownStartTime, totalCountdownDurationInMinutes,
                        std::move(stringToConcat), countdownUi, std::move(onCountdownEnd)));
}

// The text, the label reference and the callback are taken by value because the routine suspends
// between ticks and must own what it uses afterwards. `instance` is read only before the first
// wait, for the clock.
platform::Routine Helper::RealtimeCountdown(platform::Component& instance,
                                            platform::DateTime countdownStartTime,
                                            float totalCountdownDurationInMinutes,
                                            std::string stringToConcat,
                                            platform::Ref<platform::Text> countdownUi,
                                            std::function<void()> onCountdownEnd) {
  const platform::TimeSpan elapsed =
      instance.world().services().clock.LocalNow() - countdownStartTime;
  // 1.9 minutes become 1, and anything under one minute becomes 0, which leaves nothing to count
  // once the start time has been reached.
  const double wholeMinutes = std::trunc(static_cast<double>(totalCountdownDurationInMinutes));
  platform::TimeSpan remaining = platform::TimeSpan::FromMinutes(wholeMinutes) - elapsed;
  platform::Log::Info(WholeSeconds(remaining), " total seconds...");
  const platform::TimeSpan second = platform::TimeSpan::FromParts(0, 0, 0, 1);
  // The second is taken off before the label is written, so the text runs one step ahead. With 2.5
  // s left it shows 0:0:1, waits, shows 0:0:0, waits, and stops at 0.5 s. If the time is already
  // up, the body is skipped and no text is written.
  while (WholeSeconds(remaining) > 0) {
    // Counts down by itself rather than reading the clock again, so a clock change during
    // the countdown does not move it.
    remaining -= second;
    // Looked up again on each tick; without a label the countdown still runs on to its callback.
    if (platform::Text* label = countdownUi.Get()) {
      label->SetText(FormatText(stringToConcat, ClockText(remaining)));
    }
    co_await platform::RealSeconds(1);
  }
  // Also reached at once, without any wait, when the duration had already passed at the start.
  if (onCountdownEnd) onCountdownEnd();
}

// Copies the pattern piece by piece around each placeholder. For "READY IN {0}" and "0:1:5" the
// match is at 9, so "READY IN " and the value are appended, and the search resumes at 12, the end
// of the pattern. A pattern without a placeholder comes back unchanged.
std::string Helper::FormatText(std::string_view pattern, std::string_view value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  std::string out;
  out.reserve(pattern.size() + value.size());
  size_t from = 0;
  while (true) {
    const size_t at = pattern.find(kPlaceholder, from);
    if (at == std::string_view::npos) break;
    out.append(pattern.substr(from, at - from));
    out.append(value);
    // Continues behind the placeholder in the pattern, not in the output, so a value that itself
    // contains "{0}" is not expanded again and the loop ends.
    from = at + kPlaceholder.size();
  }
  out.append(pattern.substr(from));
  return out;
}

std::string Helper::FormatText(std::string_view pattern, int value) {
  return FormatText(pattern, std::to_string(value));
}

// 65 seconds give "0:1:5". There is no part for days.
std::string Helper::ClockText(platform::TimeSpan span) {
  return std::to_string(span.Hours()) + ":" + std::to_string(span.Minutes()) + ":" +
         std::to_string(span.Seconds());
}

// The order of the tests matters, not the size of the components: (0.9, 0, 0.1) is FRONT although
// x is larger. A purely vertical normal falls through to NONE.
CollisionDirection Helper::FindCollisionDirection(const platform::Vector3& hitNormal) {
  if (hitNormal.z > 0) return CollisionDirection::FRONT;
  if (hitNormal.z < 0) return CollisionDirection::BACK;
  if (hitNormal.x > 0) return CollisionDirection::RIGHT;
  if (hitNormal.x < 0) return CollisionDirection::LEFT;
  return CollisionDirection::NONE;
}

CollisionDirection Helper::FindCollisionDirection(const platform::GameObject& colObject,
                                                  const platform::GameObject& ObjectHit) {
  const platform::Vector3 from = ObjectHit.transform().position();
  const platform::Vector3 offset = colObject.transform().position() - from;
  // Two objects at the same position give no direction, and normalizing a zero vector would divide
  // by zero.
  if (glm::length(offset) <= 0) return CollisionDirection::NONE;
  platform::RaycastHit hit;
  // The ray has no length limit and takes what it meets on the default layers, so the collider it
  // reports need not belong to `colObject`.
  if (!platform::Physics::Raycast(from, glm::normalize(offset), platform::Physics::kInfinity,
                                  platform::Physics::kDefaultRaycastLayers, hit)) {
    return CollisionDirection::NONE;
  }
  platform::Transform* hitTransform = hit.transform();
  platform::Log::Info("Object is hit! ", hitTransform->gameObject().name());
  const platform::Vector3 normal = hitTransform->TransformDirection(hit.normal);
  const std::pair<platform::Vector3, CollisionDirection> axes[] = {
      {-hitTransform->right(), CollisionDirection::LEFT},
      {hitTransform->right(), CollisionDirection::RIGHT},
      {-hitTransform->forward(), CollisionDirection::BACK},
      {hitTransform->forward(), CollisionDirection::FRONT},
      {-hitTransform->up(), CollisionDirection::BOTTOM},
      {hitTransform->up(), CollisionDirection::TOP},
  };
  for (const auto& [axis, direction] : axes) {
    if (normal == axis) return direction;
  }
  return CollisionDirection::NONE;
}

// Finishes one child's whole subtree before trying the next sibling, so a match deep under the
// first child wins over a direct child further down the list. The recursion tests each object's
// own name first, which is why `parent` itself can be returned.
platform::GameObject* Helper::FindChildByName(platform::GameObject& parent, std::string_view name) {
  if (parent.name() == name) return &parent;
  for (platform::Transform* child : parent.transform().children()) {
    if (platform::GameObject* found = FindChildByName(child->gameObject(), name)) return found;
  }
  return nullptr;
}

platform::GameObject* Helper::FindChild(platform::GameObject& parent, std::string_view name) {
  return FindChildByName(parent, name);
}
