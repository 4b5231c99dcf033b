// PlayerLink: what the level scene manager asks of the player's car component (`Player`, on
// the car of a level scene): put the car back at its restart pose, spending a life. The car
// component implements it; LevelManager finds it on the active car.
#pragma once

class PlayerLink {
 public:
  virtual void Reset() = 0;

 protected:
  ~PlayerLink() = default;
};
