// WorldSystem: an engine module that takes part in the frame (physics, UI input, tweens ...).
// Systems run after the components' callbacks of the same phase.
#pragma once

namespace platform {

class Scene;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// One physics step of `dt` seconds, after the components' OnPhysicsStep.
  virtual void OnPhysicsStep(float /*dt*/) {}
  /// After the input snapshot, before OnFrame.
  virtual void OnInput() {}
  /// After the components' OnFrame, before scheduled calls and routines.
  virtual void OnFrame(float /*dt*/) {}
  /// After the components' OnAfterFrame.
  virtual void OnAfterFrame() {}
  /// Before the objects of a scene are destroyed by a scene change.
  virtual void OnSceneUnload(Scene&) {}
};

}  // namespace platform
