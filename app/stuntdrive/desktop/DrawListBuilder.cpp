// DrawListBuilder: components to plain draw items.
#include "desktop/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "desktop/Frustum.h"
#include "desktop/LampReach.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

// Metres around the point ahead of the camera that the sun's shadow map covers.
constexpr float kShadowReach = 32;
// Larger meshes (road pieces, decks, the ground) only take shadows: the sun is high enough that
// what they would cast falls mostly under themselves.
constexpr float kLargestCaster = 8;
constexpr float kShadowDepth = 300;
// Meshes larger than this (the ground) are not lit by lamps and headlights.
constexpr float kLargestLampLit = 80;
// Meshes up to this radius (wheels, car parts, coins, railings) are lamp-lit at their corners:
// a pool of light changes little across them, and the pixels stay cheap.
constexpr float kLargestVertexLit = 2.5f;
// Radius over distance of the smallest mesh drawn (about a pixel at 720 lines).
constexpr float kSmallest = 0.0012f;

MeshShape ShapeOf(platform::MeshKind kind) {
  switch (kind) {
    case platform::MeshKind::Wedge:
      return MeshShape::Wedge;
    case platform::MeshKind::Cylinder:
      return MeshShape::Cylinder;
    case platform::MeshKind::Sphere:
      return MeshShape::Sphere;
    case platform::MeshKind::Plane:
      return MeshShape::Plane;
    case platform::MeshKind::Quad:
      return MeshShape::Quad;
    default:
      return MeshShape::Box;  // a model that is missing draws as a box
  }
}

/// The world-space bounding sphere of a mesh.
void BoundsOf(const platform::MeshRenderer& m, const glm::mat4& model, platform::Vector3& center,
              float& radius) {
  const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
              sz = glm::length(glm::vec3(model[2]));
  const platform::Model* mesh = m.model.Get();
  if (mesh && m.mesh == platform::MeshKind::Model) {
    center = glm::vec3(model * glm::vec4(mesh->boundingCenter(), 1));
    radius = mesh->boundingRadius() * std::max({sx, sy, sz});
  } else {
    center = glm::vec3(model[3]);
    radius = 0.5f * std::sqrt(sx * sx + sy * sy + sz * sz);
  }
}

void AddSky(const platform::RenderSettings* settings, const platform::SkyLight& sky,
            const platform::Camera* camera, SceneView& view) {
  if (!settings) return;
  const platform::Lighting& l = settings->lighting();
  view.fog = l.fog;
  view.fogStart = l.fogStartDistance;
  view.fogEnd = l.fogEndDistance;
  view.ambientSky = sky.ambientSky;
  view.ambientGround = sky.ambientGround;
  view.daylight = sky.daylight;
  view.zenith = sky.zenith;
  view.horizon = sky.horizon;
  // Fog is lit air: it darkens with the sky.
  const float dim = std::max(0.15f, sky.daylight);
  view.fogColor = {l.fogColor.r * dim, l.fogColor.g * dim, l.fogColor.b * dim, 1};
  const bool clearsToSky = !camera || camera->clearFlags == platform::CameraClear::Skybox;
  if (l.skybox.Get() && clearsToSky) {
    view.sky = true;
  } else if (l.fog) {
    view.background = view.fogColor;
  }
}

void AddLights(const platform::SkyLight& sky, const platform::Vector3& eye, SceneView& view) {
  bool sun = false;
  view.lightCount = 0;
  // Lamps and headlights: the nearest to the eye take the few slots the shader has.
  std::array<float, SceneView::kMaxLights> distance{};
  for (platform::Light* light : platform::Light::Enabled()) {
    const float k = light->intensity;
    if (light->type == platform::LightType::Directional) {
      if (sun) continue;
      sun = true;
      view.lightDirection = light->transform().forward();
      view.lightColor = {light->color.r * k * sky.sunTint.r, light->color.g * k * sky.sunTint.g,
                         light->color.b * k * sky.sunTint.b, 1};
      view.shadows = light->castsShadows();
      continue;
    }
    // Lamps and headlights do not show by daylight.
    if (sky.daylight > 0.75f) continue;
    const platform::Vector3 at = light->transform().position();
    const float d = glm::length(at - eye);
    int slot = view.lightCount;
    if (slot == SceneView::kMaxLights) {
      slot = int(std::max_element(distance.begin(), distance.end()) - distance.begin());
      if (distance[size_t(slot)] <= d) continue;
    } else {
      ++view.lightCount;
    }
    const float glow = k * (1 - sky.daylight);
    PointLight& p = view.lights[size_t(slot)];
    distance[size_t(slot)] = d;
    p.position = at;
    p.direction = light->transform().forward();
    p.color = {light->color.r * glow, light->color.g * glow, light->color.b * glow, 1};
    p.range = light->range;
    p.cosOuter = light->type == platform::LightType::Spot
                     ? std::cos(glm::radians(light->spotAngle * 0.5f))
                     : -2.0f;
  }
}

void AddScene(platform::World& world, int width, int height, bool shadowMap, DrawList& out) {
  SceneView& view = out.scene;
  const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
  const platform::Camera* camera = platform::Camera::Current();
  if (camera) {
    view.view = camera->ViewMatrix();
    view.projection = camera->ProjectionMatrix(aspect);
    view.background = camera->backgroundColor;
  } else {
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  }
  const auto* settings = world.GetSystem<platform::RenderSettings>();
  const platform::SkyLight sky = settings ? settings->Sky() : platform::SkyLight{};
  AddSky(settings, sky, camera, view);
  const glm::mat4 toWorld = glm::inverse(view.view);
  const platform::Vector3 eye = glm::vec3(toWorld[3]);
  const platform::Vector3 ahead = glm::normalize(glm::vec3(toWorld[2]));
  AddLights(sky, eye, view);
  const bool sunShadows = view.shadows;
  view.shadows = sunShadows && shadowMap;

  // The shadow map looks down the sun's rays at what lies ahead of the camera.
  const platform::Vector3 focus = eye + ahead * (kShadowReach * 0.6f);
  const platform::Vector3 sunDir = glm::normalize(view.lightDirection);
  const platform::Vector3 up =
      std::abs(sunDir.y) > 0.95f ? platform::Vector3(0, 0, 1) : platform::Vector3(0, 1, 0);
  const glm::mat4 sunView = glm::lookAtLH(focus - sunDir * (kShadowDepth / 2), focus, up);
  view.shadowViewProjection = glm::orthoLH_NO(-kShadowReach, kShadowReach, -kShadowReach,
                                              kShadowReach, 1.0f, kShadowDepth) *
                              sunView;
  const Frustum sight(view.projection * view.view);
  const Frustum sunSight(view.shadowViewProjection);
  static_assert(SceneView::kMaxLights == 4);
  const std::array<LampReach, SceneView::kMaxLights> reach{
      LampReach(view.lights[0]), LampReach(view.lights[1]), LampReach(view.lights[2]),
      LampReach(view.lights[3])};
  for (platform::MeshRenderer* m : platform::MeshRenderer::Enabled()) {
    if (!m->IsDrawn()) continue;
    MeshDraw d;
    d.model = m->transform().localToWorld() * glm::scale(glm::mat4(1.0f), m->size);
    platform::Vector3 center;
    float radius;
    BoundsOf(*m, d.model, center, radius);
    const float distance = glm::length(center - eye);
    // Smaller than about two pixels across: left out.
    if (radius < kSmallest * distance) continue;
    d.inView = sight.Overlaps(center, radius);
    d.castsShadow = view.shadows && m->castShadows && radius <= kLargestCaster &&
                    sunSight.Overlaps(center, radius);
    if (!d.inView && !d.castsShadow) continue;
    // Only pieces of a lamp's size are lit by it: the ground far below takes no beam.
    bool lit = false;
    for (int i = 0; i < view.lightCount && !lit && d.inView && radius < kLargestLampLit; ++i) {
      lit = reach[size_t(i)].Reaches(center, radius);
    }
    if (lit) {
      d.lamps = radius <= kLargestVertexLit ? LampLighting::PerVertex : LampLighting::PerPixel;
    }
    d.shape = ShapeOf(m->mesh);
    if (m->mesh == platform::MeshKind::Model) d.mesh = m->model.Get();
    if (const platform::Material* mat = m->material.Get()) {
      d.color = mat->color;
      if (mat->emissive()) d.emission = mat->emission;
    }
    d.distance = distance - radius;
    out.meshes.push_back(d);
  }
  // Copies of one mesh together (one draw call each), near to far among them: what is hidden
  // behind nearer meshes fails the depth test before it is shaded.
  std::sort(out.meshes.begin(), out.meshes.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.shape != b.shape) return a.shape < b.shape;
    return a.distance < b.distance;
  });
  if (sunShadows && !shadowMap) {
    for (const platform::BlobShadow* blob : platform::BlobShadow::Enabled()) {
      BlobDraw b;
      if (!blob->Place(b.center, b.across, b.along, b.darkness)) continue;
      if (!sight.Overlaps(b.center, glm::length(b.across + b.along))) continue;
      out.blobs.push_back(b);
    }
  }
  // Particles: soft round sprites that shrink and fade over their lifetime.
  for (const platform::ParticleSystem* system : platform::ParticleSystem::Enabled()) {
    const platform::Particle* particles = system->particles();
    for (int i = 0; i < system->particleCount(); ++i) {
      const platform::Particle& p = particles[i];
      if (!sight.Overlaps(p.position, p.size)) continue;
      const float age = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      platform::Color c = p.color;
      c.a *= 1 - age * age;
      out.particles.push_back({p.position, p.size * (1 - 0.6f * age), c});
    }
  }
}

int HorizontalOf(platform::TextAnchor a) {
  return static_cast<int>(a) % 3;
}
int VerticalOf(platform::TextAnchor a) {
  return static_cast<int>(a) / 3;
}

void AddUi(platform::World& world, int width, int height, DrawList& out) {
  auto* ui = world.GetSystem<platform::UiSystem>();
  if (!ui) return;
  ui->SetScreenSize({float(width), float(height)});
  for (const platform::UiDrawItem& item : ui->DrawList()) {
    DrawList::UiItem d;
    ScreenRect rect{item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    platform::Color color = item.graphic->color;
    color.a *= item.groupAlpha;
    if (auto* image = dynamic_cast<platform::Image*>(item.graphic)) {
      d.quad = {rect, color, image->sprite.Get(),
                image->type == platform::ImageType::Filled ? image->fillAmount() : 1.0f};
    } else if (auto* text = dynamic_cast<platform::Text*>(item.graphic)) {
      d.isText = true;
      d.text.rect = rect;
      const float unit = item.canvas ? item.canvas->ScaleFor({float(width), float(height)}) : 1.0f;
      d.text.fontSize = float(text->fontSize) * unit;
      d.text.align = HorizontalOf(text->alignment);
      d.text.verticalAlign = VerticalOf(text->alignment);
      int line = 0;
      for (const platform::TextRun& run : text->runs()) {
        platform::Color c = run.color;
        c.a *= item.groupAlpha;
        d.text.runs.push_back({run.text, c, run.line != line});
        line = run.line;
      }
    } else {
      continue;
    }
    out.ui.push_back(std::move(d));
  }
}

}  // namespace

void DrawListBuilder::Build(platform::World& world, int width, int height, DrawList& out) {
  out.Clear();
  AddScene(world, width, height, shadowMap_, out);
  AddUi(world, width, height, out);
}

}  // namespace app
