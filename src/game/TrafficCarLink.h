// TrafficCarLink: what the loader truck asks of a traffic car (HR_TrafficCar): be wrecked when it
// runs into the loader. The loader also switches its own truck's traffic-car component off while
// the player drives the truck (LinkedComponent finds the component behind the link). The traffic
// car component implements it.
#pragma once

class TrafficCarLink {
 public:
  /// Wrecks the car.
  virtual void DestroyThisVehicle() = 0;

 protected:
  ~TrafficCarLink() = default;
};
