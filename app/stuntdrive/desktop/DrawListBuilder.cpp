// DrawListBuilder: components to plain draw items.
#include "desktop/DrawListBuilder.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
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
      return MeshShape::Box;  // models draw as their bounding box until models load
  }
}

void AddScene(platform::World& world, int width, int height, DrawList& out) {
  SceneView& view = out.scene;
  const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
  if (platform::Camera* camera = platform::Camera::Current()) {
    view.view = camera->ViewMatrix();
    view.projection = camera->ProjectionMatrix(aspect);
    view.background = camera->backgroundColor;
  } else {
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  }
  if (auto* settings = world.GetSystem<platform::RenderSettings>()) {
    const platform::Lighting& l = settings->lighting();
    view.fog = l.fog;
    view.fogColor = l.fogColor;
    view.fogStart = l.fogStartDistance;
    view.fogEnd = l.fogEndDistance;
    view.ambient = l.ambientLight;
    // Without fog the sky shows behind everything: its material's colour stands in for it.
    if (l.fog) {
      view.background = l.fogColor;
    } else if (const platform::Material* sky = l.skybox.Get()) {
      view.background = sky->color;
    }
  }
  for (platform::MeshRenderer* m : platform::MeshRenderer::Enabled()) {
    if (!m->IsDrawn()) continue;
    MeshDraw d;
    d.shape = ShapeOf(m->mesh);
    d.model = m->transform().localToWorld() * glm::scale(glm::mat4(1.0f), m->size);
    if (const platform::Material* mat = m->material.Get()) d.color = mat->color;
    out.meshes.push_back(d);
  }
  // Particles are small cubes that shrink away over their lifetime.
  for (const platform::ParticleSystem* system : platform::ParticleSystem::Enabled()) {
    const platform::Particle* particles = system->particles();
    for (int i = 0; i < system->particleCount(); ++i) {
      const platform::Particle& p = particles[i];
      const float size = p.size * (1 - 0.7f * std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
      MeshDraw d;
      d.model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), platform::Vector3(size));
      d.color = p.color;
      out.meshes.push_back(d);
    }
  }
}

void AddLight(platform::Light* light, DrawList& out) {
  if (light && light->isActiveAndEnabled()) {
    out.scene.lightDirection = light->transform().forward();
    out.scene.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                            light->color.b * light->intensity, 1};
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
  AddScene(world, width, height, out);
  if (!light_) light_ = world.FindFirst<platform::Light>();
  AddLight(light_.Get(), out);
  AddUi(world, width, height, out);
}

}  // namespace app
