// DesktopGame: the window loop.
#include "desktop/DesktopGame.h"

#include <SDL2/SDL.h>

#include <cstdint>

#include "AutopilotDriver.h"
#include "desktop/AdOverlay.h"
#include "desktop/DrawListBuilder.h"
#include "desktop/FrameStats.h"
#include "desktop/Gl.h"
#include "desktop/MixerAudio.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "platform/core/Log.h"
#include "platform/fx/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace app {

int DesktopGame::Run(GameSession::Settings settings, const Options& options) {
  const bool shooting = !options.screenshot.empty();
  // A screenshot run steps fixed frames so the picture is the same on every machine.
  settings.deterministicLoads = shooting;
  settings.autoCloseAds = shooting;  // a player closes ads in the window
  const std::string contentDir = settings.contentDir;
  Window window;
  if (!window.Open("Stuntdrive", shooting)) return -1;
  window.SetShowFps(options.fps);
  SceneRenderer scene;
  UiRenderer ui;
  if (!scene.Build() || !ui.Build(contentDir)) return 1;

  // The mixer opens before the first scene, so that its clips decode ahead too.
  std::shared_ptr<MixerAudio> audio = shooting ? nullptr : MixerAudio::Open();
  GameSession session(std::move(settings));
  if (!session.Launch(options.scene)) return 1;
  platform::World& world = session.world();
  if (audio) world.System<platform::AudioSystem>().SetBackend(audio);
  session.services().device.SetVibrateHook([&window] { window.Rumble(); });

  platform::SimulatedAdNetwork& ads = world.System<platform::AdSdks>().simulated();
  AdOverlay overlay;
  AutopilotDriver autopilot;
  DrawListBuilder builder;
  builder.SetShadowMap(scene.shadowMap());
  DrawList list;
  FrameStats stats;
  // At most one frame in flight: the driver never queues frames up (an offscreen window has no
  // swap to wait for), so memory stays flat however long the run.
  GLsync inFlight = nullptr;
  bool paused = false, focused = true;  // what the game was last told
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  uint32_t warmedScenes = 0;  // the scene activations the physics warm-up has seen
  while (true) {
    bool back = false;
    if (!window.Pump(world.input(), back)) break;
    // The window's life cycle is the application's: focus first, then pause, as a phone tells.
    if (window.focused() != focused) world.SetApplicationFocus(focused = window.focused());
    if (window.minimized() != paused) world.SetApplicationPaused(paused = window.minimized());
    // A full-screen ad takes the pointer; the game sees it released underneath.
    const bool covered = overlay.HandlePointer(ads, window.pointer(), window.pointerDown(),
                                               window.width(), window.height());
    world.input().ReportPointer(window.pointer(), window.pointerDown() && !covered);
    session.services().application.SetBackKeyPressed(back);
    session.services().application.SetScreenSize(window.width(), window.height());
    const Uint64 now = SDL_GetPerformanceCounter();
    const double interval = double(now - last) / frequency;
    const float delta = shooting ? GameSession::kFrame : float(interval);
    last = now;
    session.Tick(delta);
    if (options.autopilot) autopilot.KeepDriving(world);
    if (options.afterTick) options.afterTick(world);
    if (session.services().application.QuitRequested()) break;

    builder.Build(world, window.width(), window.height(), list);
    overlay.Draw(ads, window.width(), window.height(), list);
    if (window.showFps()) stats.Draw(window.width(), list);
    scene.Draw(list, window.width(), window.height());
    ui.Draw(list, window.width(), window.height());
    if (shooting && world.time().gameTime() + 1e-6 >= options.screenshotAfter) {
      bool ok = window.Screenshot(options.screenshot);
      if (ok) platform::Log::Info("Screenshot written to ", options.screenshot);
      if (options.fps) platform::Log::Info("Frame rate: ", stats.Summary());
      if (inFlight) glDeleteSync(inFlight);
      return ok ? 0 : 1;
    }
    window.Present();
    if (inFlight) {
      glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1e9));
      glDeleteSync(inFlight);
    }
    inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // After drawing, so that the draw does not push the warmed code out again.
    if (world.scenesActivated() != warmedScenes) {
      warmedScenes = world.scenesActivated();
      if (auto* physics = world.GetSystem<platform::PhysicsSystem>())
        physics->WarmUpAfterSceneLoad();
    }
    stats.Frame(interval, double(SDL_GetPerformanceCounter() - now) / frequency);
    const int fps = world.time().targetFrameRate();
    if (fps > 0) {
      const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
      const double wanted = 1.0 / fps;
      if (spent < wanted) SDL_Delay(Uint32((wanted - spent) * 1000));
    }
  }
  if (inFlight) glDeleteSync(inFlight);
  if (options.fps) platform::Log::Info("Frame rate: ", stats.Summary());
  return 0;
}

}  // namespace app
