#pragma once
// The three step-5 templates: tone rides on their own vehicle.
#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step5/ToneRide.h"

// A roller coaster (50).
class RollerCoaster : public ToneRide {
 public:
  static const ToneRideVehicle& vehicleRecord();
  RollerCoaster() : ToneRide(vehicleRecord()) {}
  std::string_view className() const override { return "RollerCoaster"; }
};

// A small car (51).
class smallCar : public ToneRide {
 public:
  static const ToneRideVehicle& vehicleRecord();
  smallCar() : ToneRide(vehicleRecord()) {}
  std::string_view className() const override { return "smallCar"; }
};

// A skier (52).
class Skiing : public ToneRide {
 public:
  static const ToneRideVehicle& vehicleRecord();
  Skiing() : ToneRide(vehicleRecord()) {}
  std::string_view className() const override { return "Skiing"; }
};

void registerStep5Templets();
