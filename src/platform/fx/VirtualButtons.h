// VirtualButtons: named on-screen buttons ("LEFT", "RIGHT") read like keys. A button is down
// while any of its sources holds it: the pointer on a VirtualButton element, its keyboard key
// (the left and right arrows for "LEFT" and "RIGHT"), or a report from code or a test.
//
// Frames, exactly as for keys: reports made between frames are taken in the next frame's input
// step (the pointer and keys of that frame included). In the frame that sees the press,
// GetButtonDown and GetButton are true; in the following frames while held only GetButton; in
// the frame that sees the release GetButtonUp is true and GetButton false. A press and release
// between two frames gives down, held and up together in one frame.
//
// Look a name up once (Resolve) and query by index in per-frame code; the by-name queries do a
// look-up each time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class World;

class VirtualButtons : public WorldSystem {
 public:
  /// Where a press comes from; each holds the button on its own.
  enum Source : uint8_t { kPointer = 1, kKey = 2, kScript = 4 };

  explicit VirtualButtons(World& world);

  /// The index of the named button, added when new.
  int Resolve(std::string_view name);
  /// The index, or -1 when there is no such button.
  int Find(std::string_view name) const;
  const std::string& NameOf(int index) const;

  bool GetButtonDown(int index) const { return Valid(index) && buttons_[size_t(index)].down; }
  bool GetButton(int index) const { return Valid(index) && buttons_[size_t(index)].held; }
  bool GetButtonUp(int index) const { return Valid(index) && buttons_[size_t(index)].up; }
  bool GetButtonDown(std::string_view name) const { return GetButtonDown(Find(name)); }
  bool GetButton(std::string_view name) const { return GetButton(Find(name)); }
  bool GetButtonUp(std::string_view name) const { return GetButtonUp(Find(name)); }

  /// A source presses or lets go of the button; seen at the next input step.
  void Report(int index, bool down, Source source = kScript);
  void Report(std::string_view name, bool down) { Report(Resolve(name), down, kScript); }
  /// Also holds the button while `key` is held.
  void BindKey(int index, Key key);

  void OnInput() override;

 private:
  struct Button {
    std::string name;
    uint8_t sources = 0;
    bool rawPressed = false, rawReleased = false;
    bool down = false, held = false, up = false;
  };
  struct KeyBinding {
    int button;
    Key key;
  };
  bool Valid(int i) const { return i >= 0 && size_t(i) < buttons_.size(); }

  World& world_;
  std::vector<Button> buttons_;
  std::vector<KeyBinding> keys_;
};

}  // namespace platform
