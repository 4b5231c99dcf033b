// RacerLink: what the level end reads of one racer of a race (the racer statistics on every car
// of the race, the player's included): its place, its name and its time. The racer statistics
// implement it; the level end finds it on the driven car and through the race ranking.
#pragma once

#include <string>

class RacerLink {
 public:
  /// 1-based place at the last ranking update.
  virtual int rank() const = 0;
  virtual const std::string& racerName() const = 0;
  /// Seconds since the racer started, frozen when it finished.
  virtual float levelElapsedTime() const = 0;

 protected:
  ~RacerLink() = default;
};
