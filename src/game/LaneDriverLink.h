// LaneDriverLink: what the stunt objects ask of the endless car's lane-driving component
// (PlayerControl): wreck the traffic around the car when it lands. The stunt objects also switch
// that component off while the car flies or rides a truck and on again when it takes over
// (LinkedComponent finds the component behind the link); while it is off it neither drives nor
// reacts to collisions. The lane-driving component implements it.
#pragma once

class LaneDriverLink {
 public:
  /// Wrecks every traffic car within reach of the car.
  virtual void ExplosionEffectNearestCars() = 0;

 protected:
  ~LaneDriverLink() = default;
};
