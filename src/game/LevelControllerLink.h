// LevelControllerLink: what GameManager forwards to the level controller of a level scene (the
// component on the object tagged "GameController"). The controller implements it.
#pragma once

class LevelControllerLink {
 public:
  virtual void OnLevelCheck(int reasonIndex) = 0;
  virtual void SetTimerPaused(bool paused) = 0;
  virtual void SwitchPlayer(int PlayerIndex, bool isActive) = 0;
  /// The level has been decided (won or lost) and its result is on its way.
  virtual bool LevelEnded() const { return false; }

 protected:
  ~LevelControllerLink() = default;
};
