// Input: the keys and axes of this frame. Front ends report raw changes at any time; the world
// takes a snapshot once per frame, so "pressed" and "released" hold for exactly one frame.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "platform/core/Math.h"

namespace platform {

enum class Key : uint8_t {
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Return,
  LeftShift,
  Tab,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  M,
  N,
  P,
  Q,
  R,
  S,
  W,
  GamepadA,
  GamepadB,
  GamepadX,
  GamepadY,
  GamepadStart,
  Count
};

/// Analogue inputs in -1..1 (triggers 0..1), from a gamepad or the keyboard.
enum class Axis : uint8_t { Steer, Throttle, Brake, Handbrake, Count };

class Input {
 public:
  // Queries for this frame.
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return pressed_[Index(k)]; }
  bool GetKeyUp(Key k) const { return released_[Index(k)]; }
  /// Takes this frame's press of `k` for whatever covers the game (a full-screen ad): true
  /// when it went down, and from then on this frame no longer sees it pressed.
  bool TakeKeyDown(Key k) { return std::exchange(pressed_[Index(k)], false); }
  float GetAxis(Axis a) const { return axes_[static_cast<size_t>(a)]; }
  /// The pointer (mouse or first touch) in screen pixels, origin at the bottom left.
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }

  // Raw reports from the front end (or a test) between frames.
  void ReportKey(Key k, bool down);
  void ReportAxis(Axis a, float value) { axes_[static_cast<size_t>(a)] = value; }
  void ReportPointer(Vector2 position, bool down);

  /// Turns the reports since the last snapshot into this frame's state.
  void Snapshot();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> raw_{};
  std::array<bool, kKeys> rawPressed_{};   // went down since the last snapshot
  std::array<bool, kKeys> rawReleased_{};  // went up since the last snapshot
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  std::array<float, static_cast<size_t>(Axis::Count)> axes_{};
  Vector2 pointer_{0, 0};
  bool rawPointer_ = false, rawPointerPressed_ = false, rawPointerReleased_ = false;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
};

}  // namespace platform
