// RenderSettings: the look of the active scene: fog, sky material and ambient light. It is a
// world system; a scene sets its values with a SceneLighting component, and a scene change puts
// the defaults back before the next scene's lighting applies.
#pragma once

#include "platform/core/WorldSystem.h"
#include "platform/render/Material.h"

namespace platform {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };
const EnumInfo& DescribeEnum(FogMode*);

/// The values, as a record so that scene content can carry them.
struct Lighting {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  /// Metres; linear fog.
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  MaterialRef skybox;
  Color ambientLight{0.21f, 0.23f, 0.26f, 1};
  void Reflect(FieldVisitor& v);
};

/// What the sky gives the scene, worked out from the sky material and the ambient light: the
/// gradient to draw, the light from above and from the ground, and how much of the sun's
/// light gets through (a dark night sky lets through a dim moonlight, a dusk sky tints it).
struct SkyLight {
  Color zenith{0.45f, 0.65f, 0.9f, 1};
  Color horizon{0.8f, 0.85f, 0.9f, 1};
  Color ambientSky;
  Color ambientGround;
  Color sunTint{1, 1, 1, 1};
  /// 0..1: how bright the environment is (1 by day).
  float daylight = 1;
};

class RenderSettings : public WorldSystem {
 public:
  explicit RenderSettings(World&) {}

  Lighting& lighting() { return lighting_; }
  const Lighting& lighting() const { return lighting_; }

  bool fog() const { return lighting_.fog; }
  void SetFog(bool on) { lighting_.fog = on; }
  Color fogColor() const { return lighting_.fogColor; }
  void SetFogColor(const Color& c) { lighting_.fogColor = c; }
  Material* skybox() const { return lighting_.skybox.Get(); }
  const std::string& skyboxName() const { return lighting_.skybox.name(); }
  /// Sets the sky by material name; false (and a log line) when there is no such material.
  bool SetSkybox(std::string_view materialName);
  void SetSkybox(const MaterialRef& material) { lighting_.skybox = material; }

  /// The sky's light now (without a sky material, the ambient light alone and full daylight).
  SkyLight Sky() const;

  void OnSceneUnload(Scene&) override { lighting_ = Lighting{}; }

 private:
  Lighting lighting_;
};

}  // namespace platform
