/*
 * Supplies the data for three tone rides and registers a factory for each. Every record is a
 * function-local static, built on first use and passed to the ToneRide constructor, which keeps
 * its own copy. The values are given by position, so they must stay in the member order of
 * ToneRideVehicle.
 */
#include "app/scenes/pinyinCourse/step5/Step5Templets.h"

const ToneRideVehicle& RollerCoaster::vehicleRecord() {
  static const ToneRideVehicle record{50, "pinyinCourse/step5/rollercoaster/RollerCoasterLayer",
                                      "pinyinCourse/step5/rollercoaster/AnimFile/", "a_du", 0.f,
                                      "pinyinCourse/step5/sound/roller.ogg", false, ""};
  return record;
}

// The one record with an extra sheet, which also makes ToneRide hide Image_kuang.
const ToneRideVehicle& smallCar::vehicleRecord() {
  static const ToneRideVehicle record{51, "pinyinCourse/step5/smallCar/smallCarLayer",
                                      "pinyinCourse/step5/smallCar/AnimFile/", "o_du", 0.f,
                                      "pinyinCourse/step5/sound/Car.ogg", true, "pinyinCourse/step6/py_2"};
  return record;
}

// The offset of 5 places this vehicle slightly right of the screen's centre.
const ToneRideVehicle& Skiing::vehicleRecord() {
  static const ToneRideVehicle record{52, "pinyinCourse/step5/Skiing/SkiingLayer",
                                      "pinyinCourse/step5/Skiing/AnimFile/", "du_huaxue", 5.f,
                                      "pinyinCourse/step5/sound/skiingSound.ogg", true, ""};
  return record;
}

void registerStep5Templets() {
  registerScene("pinyinCourse.step5.RollerCoaster", [](const Args&) { return engine::make<RollerCoaster>(); });
  registerScene("pinyinCourse.step5.smallCar", [](const Args&) { return engine::make<smallCar>(); });
  registerScene("pinyinCourse.step5.Skiing", [](const Args&) { return engine::make<Skiing>(); });
}
