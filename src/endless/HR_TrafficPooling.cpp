// HR_TrafficPooling: building the pool and recycling its cars ahead of the camera.
#include "endless/HR_TrafficPooling.h"

#include "endless/HR_TrafficCar.h"

#include <cmath>
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"

// Builds cars from templates and keeps moving them ahead of the camera as it drives on.
// CreateTraffic fills _trafficCars with switched-off copies; AnimateTraffic then checks their
// distance once per frame and hands those out of range to ReAlignTraffic, which picks a lane,
// switches the car on and lets CheckIfClipping veto the spot. CheckAdjacentLanes and GetCarsOnLane
// read the lane index that this placement leaves on the cars, so they depend on the build and the
// first placement.
STUNT_REGISTER_COMPONENT(HR_TrafficPooling, "HR_TrafficPooling")

platform::Ref<HR_TrafficPooling> HR_TrafficPooling::instance;

namespace {
// The callback clears the stored pool, so that a later OnCreate or Instance() call can store a new
// one.
const bool g_hrTrafficPoolingRegistered = platform::ProcessStatics::Register(
    "HR_TrafficPooling", [] { HR_TrafficPooling::instance = nullptr; });
}  // namespace

void TrafficCars::Reflect(platform::FieldVisitor& v) {
  v("trafficCar", trafficCar);
  v("frequence", frequence);
}

HR_TrafficPooling* HR_TrafficPooling::Instance() {
  if (!instance) {
    if (platform::World* world = platform::World::Current()) {
      for (HR_TrafficPooling* pool : world->FindAll<HR_TrafficPooling>(true)) {
        // A lifter truck pool is the same component type, so it has to be passed over here as in
        // OnCreate.
        if (!pool->LifterTruck) {
          instance = pool;
          break;
        }
      }
    }
  }
  return instance.Get();
}

void HR_TrafficPooling::Describe(platform::TypeBuilder<HR_TrafficPooling>& t) {
  t.Method("CreateTraffic", &HR_TrafficPooling::CreateTraffic)
      .Method("CreateTraffics", &HR_TrafficPooling::CreateTraffics)
      .Method("AnimateTraffic", &HR_TrafficPooling::AnimateTraffic);
}

void HR_TrafficPooling::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("reference", reference);
  v("lines", lines);
  v("trafficCars", trafficCars);
  v("LifterTruck", LifterTruck);
  v.Runtime("onetime", onetime);
}

void HR_TrafficPooling::OnCreate() {
  if (!instance && !LifterTruck) instance = this;
}

void HR_TrafficPooling::OnEnable() {
  // Without a main camera the reference set in the scene data stays in use.
  if (platform::Camera* main = platform::Camera::Main()) reference = &main->gameObject();
  BuildTraffic();
}

void HR_TrafficPooling::BuildTraffic() {
  if (onetime) return;
  // Set before the build, so a second call, from OnEnable or from outside, adds no further cars.
  onetime = true;
  CreateTraffic();
}

void HR_TrafficPooling::CreateTraffic() {
  for (const TrafficCars& entry : trafficCars) {
    const platform::Template* tmpl = entry.trafficCar.Get();
    if (!tmpl) {
      platform::Log::Error("HR_TrafficPooling: a traffic entry has no template !");
      continue;
    }
    // A frequence of zero or less builds nothing for the entry.
    for (int i = 0; i < entry.frequence; ++i) {
      platform::GameObject* copy = world().Instantiate(*tmpl);
      if (!copy) continue;
      if (auto* car = copy->GetComponent<HR_TrafficCar>()) {
        _trafficCars.emplace_back(car);
      } else {
        platform::Log::Error("HR_TrafficPooling: template without HR_TrafficCar: ", tmpl->name());
      }
      // Copies start switched off, and ReAlignTraffic switches them on once they have a place on
      // the road. A copy without HR_TrafficCar is not in the list, so it stays off.
      copy->SetActive(false);
    }
  }
}

platform::Routine HR_TrafficPooling::CreateTraffics() {
  // CreateTraffic appends and does not look at onetime, so this adds five full batches, the first
  // at once and the others a second apart.
  for (int i = 0; i < 5; ++i) {
    if (i > 0) co_await platform::Seconds(1);
    CreateTraffic();
  }
}

void HR_TrafficPooling::OnFrame() {
  AnimateTraffic();
}

void HR_TrafficPooling::AnimateTraffic() {
  const platform::GameObject* ref = reference.Get();
  // ReAlignTraffic relies on both tests: it uses the reference unchecked and draws a lane from a
  // table that must not be empty.
  if (!ref || lines.empty()) return;
  const float z = ref->transform().position().z;
  for (const auto& handle : _trafficCars) {
    HR_TrafficCar* car = handle.Get();
    if (!car) continue;
    const float carZ = car->transform().position().z;
    if (carZ + kBehind < z || z < carZ - kAhead) ReAlignTraffic(*car);
  }
}

float HR_TrafficPooling::LaneX(int lane) const {
  if (lane < 0 || lane >= laneCount()) return 0;
  const platform::GameObject* marker = lines[static_cast<size_t>(lane)].Get();
  return marker ? marker->transform().position().x : 0;
}

void HR_TrafficPooling::ReAlignTraffic(HR_TrafficCar& car) {
  platform::GameObject& object = car.gameObject();
  if (!object.activeSelf()) object.SetActive(true);
  platform::Random& random = world().services().random;
  const int lane = random.Range(0, laneCount());
  car.currentLine = lane;
  // Range leaves out its upper end, hence the + 1 to reach 499. With the camera at z 1000, a draw
  // of 200 puts the car at 1200, inside the window; a draw of 300 gives 1300, and 1000 < 1300 -
  // 250 brings it back here next frame unless the gap has closed by then.
  const float ahead = static_cast<float>(random.Range(kPlaceMin, kPlaceMax + 1));
  const platform::Vector3 at{LaneX(lane), car.transform().position().y,
                             reference->transform().position().z + ahead};
  car.transform().SetPositionAndRotation(at, platform::math::Identity());
  object.SendMessage("OnReAligned");
  const platform::BoxCollider* box = car.triggerCollider.Get();
  // A car that would overlap is switched off at its new spot and gets no other try until
  // AnimateTraffic finds it out of range again.
  if (box && CheckIfClipping(*box)) object.SetActive(false);
}

bool HR_TrafficPooling::CheckIfClipping(const platform::BoxCollider& box) const {
  const platform::Transform& boxTransform = box.transform();
  const platform::Vector3 point = box.bounds().ClosestPoint(boxTransform.position());
  for (const auto& handle : _trafficCars) {
    const HR_TrafficCar* other = handle.Get();
    if (!other || !other->gameObject().activeInHierarchy()) continue;
    // The tested box belongs to a car of this same list, which is active at this moment; without
    // this line the car would clip with itself.
    if (boxTransform.IsChildOf(other->transform())) continue;
    const platform::BoxCollider* volume = other->triggerCollider.Get();
    if (volume && volume->bounds().Contains(point)) return true;
  }
  return false;
}

bool HR_TrafficPooling::CheckAdjacentLanes(const HR_TrafficCar& car) const {
  const int lane = car.currentLine;
  const int last = laneCount() - 1;
  const float z = car.transform().position().z;
  for (const auto& handle : _trafficCars) {
    const HR_TrafficCar* other = handle.Get();
    if (!other || other == &car) continue;
    const int l = other->currentLine;
    // An outermost lane has one neighbour, an inner lane two: with five lanes, lane 4 looks at 3
    // only and lane 2 at 1 and 3. Switched-off cars count as well.
    const bool neighbour = lane == 0      ? l == 1
                           : lane == last ? l == last - 1
                                          : (l == lane - 1 || l == lane + 1);
    if (neighbour && std::abs(other->transform().position().z - z) < kAdjacentRoom) return true;
  }
  return false;
}

// The result holds plain pointers, which unlike the pool's handles do not notice a car going away,
// so use them at once and do not store them.
void HR_TrafficPooling::GetCarsOnLane(int laneIndex, std::vector<HR_TrafficCar*>& out) const {
  out.clear();
  for (const auto& handle : _trafficCars) {
    HR_TrafficCar* car = handle.Get();
    if (car && car->currentLine == laneIndex) out.push_back(car);
  }
}
