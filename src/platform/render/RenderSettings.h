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

  void OnSceneUnload(Scene&) override { lighting_ = Lighting{}; }

 private:
  Lighting lighting_;
};

}  // namespace platform
