#pragma once
// The three step-2 templates: show and say in their own scenery.
#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step2/ShowAndSay.h"

// An apple basket (20).
class SoundRecord : public ShowAndSay {
 public:
  static const ShowAndSayScenery& scenery();
  SoundRecord() : ShowAndSay(scenery()) {}
  std::string_view className() const override { return "SoundRecord"; }
};

// A shell on the beach and two boats (21).
class washaShip : public ShowAndSay {
 public:
  static const ShowAndSayScenery& scenery();
  washaShip() : ShowAndSay(scenery()) {}
  std::string_view className() const override { return "washaShip"; }
};

// A pear basket (22).
class pearBasket : public ShowAndSay {
 public:
  static const ShowAndSayScenery& scenery();
  pearBasket() : ShowAndSay(scenery()) {}
  std::string_view className() const override { return "pearBasket"; }
};

void registerStep2Templets();
