// Step 5: the stations per item (sign place and animation, vehicle
// animations, prompt and station sound), the 5 s wait beside the follow-me
// prompt, the delay and the opening, and what the three vehicles do
// differently.
#include "Step245Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step5/Step5Templets.h"
#include "app/utils/PinyinNames.h"
#include "engine/ui/ImageView.h"
#include "src/config.h"

namespace {

using ToneRideTest = Step245Test;

// Tolerance for events that follow the end of a sound or a wait: 0.1 s plus two frames. Events
// expected to start together are held to the tighter 0.02 s instead.
constexpr double kPoll = 0.1 + 2 * engine::testing::Harness::kFrame;
const std::string kSounds = "pinyinCourse/step5/sound/";

// Each case runs one lesson to completion while sampling the sign, then rebuilds the expected
// timeline station by station from the logged starts and the real sound lengths. The station list
// drives everything: "er" with {2, 3, 4} skips station 1, yet its vehicle still begins with
// start1.
TEST_F(ToneRideTest, StationsPerItem) {
  const struct {
    int lesson;
    const char* item;
    std::vector<int> stations;
    float delay;
  } cases[] = {
      {100, "a", {1, 2, 3, 4}, 5.f},   {405, "ang", {1, 2, 3, 4}, 5.f}, {308, "er", {2, 3, 4}, 3.f},
      {200, "b", {1, 2, 3, 4}, 2.f},   {504, "zhi", {1, 2, 3, 4}, 5.f}, {502, "si", {1, 3, 4}, 3.f},
      {501, "ci", {1, 2, 4}, 3.f},     {511, "yue", {1, 4}, 3.f},      {503, "ri", {4}, 3.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // startOf and completions count from the beginning of the records, so leftovers of the
    // previous case would shift every n-th start. A new log also drops the displays of the scene
    // before.
    anims = AnimationLog{};
    audio.clearRecords();
    capture.clear();
    enter(c.lesson, 50);
    auto* s = scene<ToneRide>();
    ASSERT_NE(s, nullptr);
    const double entered = now();
    EXPECT_EQ(s->delayTime, c.delay);
    EXPECT_EQ(s->stations(), PinyinNames::Tones(c.stations));
    // Watching with the default `current` logs what a display is already playing, which is why the
    // expected sequence opens with vehicle:start1 before the first sign.
    anims.watch("sign", s->Vtone);
    anims.watch("vehicle", s->letter);
    const std::string type = s->courseName;
    // These two types share the sign animations start1 to start4 and have no tone prompt; the
    // finals use start5 to start8 and do have one.
    const bool smzt = type == "sm" || type == "zt";

    std::vector<float> signXs;
    std::vector<std::string> signPictures;
    std::size_t seen = 0;
    ASSERT_TRUE(runUntil([&] {
      const auto lines = linesStarting("lesson " + std::to_string(c.lesson) + ": station ");
      // The station's log line is the cue to sample: place and picture are read in that same
      // frame, because the sign is reused and the next station changes them.
      if (lines.size() > seen) {
        seen = lines.size();
        signXs.push_back(s->field("Node_vtone")->getPositionX() - s->fristPosX);
        auto* picture = dynamic_cast<engine::ui::ImageView*>(s->Vtone->getSlotDisplayNode("py"));
        // A slot that holds no image view is recorded as an empty string, which keeps the samples
        // in step with the stations.
        signPictures.push_back(picture ? picture->getImage() : "");
      }
      return completions() == 1;
    }, 90.0));

    const auto lines = linesStarting("lesson " + std::to_string(c.lesson) + ": station ");
    // Must hold before the loop, which indexes the lines by station position.
    ASSERT_EQ(lines.size(), c.stations.size());
    std::vector<std::string> wantAnims{"vehicle:start1"};
    double lastSoundEnd = 0;
    for (std::size_t k = 0; k < c.stations.size(); ++k) {
      const int st = c.stations[k];
      SCOPED_TRACE("station " + std::to_string(st));
      EXPECT_EQ(lines[k], "lesson " + std::to_string(c.lesson) + ": station " + std::to_string(st));
      EXPECT_FLOAT_EQ(signXs[k], st == 2 ? -200.f : st == 4 ? 250.f : 0.f);
      // For example, station 2 plays start2 for "b" but start6 for "ang".
      const std::string sign = "sign:start" + std::to_string(smzt ? st : st + 4);
      wantAnims.push_back(sign);
      wantAnims.push_back("vehicle:start" + std::to_string(st) + "a");
      // Between stations the vehicle leaves with "b" and arrives with the next number: for "ci",
      // start2b is followed by start4. The last station has neither.
      if (k + 1 < c.stations.size()) {
        wantAnims.push_back("vehicle:start" + std::to_string(st) + "b");
        wantAnims.push_back("vehicle:start" + std::to_string(c.stations[k + 1]));
      }
      // Initials say the odd-numbered word-card sounds, so stations 1 to 4 use 1, 3, 5 and 7.
      const std::string sound = type == "sm" ? PinyinNames::wordCardSound(c.item, 2 * st - 1)
                                             : PinyinNames::tonedSound(c.item, st);
      if (type == "sm") {
        EXPECT_EQ(signPictures[k], ToneRide::signPicture(c.item, type, st));
      }
      if (type == "zt") {
        EXPECT_EQ(signPictures[k], "pinyinCourse/step5/vtoneAnim/zt/" + std::string(c.item) + ".png");
      }
      // Cuts off the five characters of "sign:" to leave the bare animation name.
      const double signAt = anims.startOf("sign", sign.substr(5));
      // The opening says the plain sound, which is station 1's own.
      const int before = c.delay == 5.f && k == 0 && sound == PinyinNames::plainSound(c.item, type) ? 1 : 0;
      // If the opening already said this sound, the station's own play is the 2nd and its repeat
      // the 3rd; otherwise they are the 1st and 2nd.
      const double soundAt = startOf(sound, 1 + before);
      if (!smzt) {
        const std::string prompt = kSounds + "vtone_" + std::to_string(st) + ".ogg";
        EXPECT_NEAR(startOf(prompt), signAt, 0.02) << "the tone prompt starts the station";
        EXPECT_NEAR(soundAt, signAt + lengthOf(prompt), kPoll);
      } else {
        EXPECT_NEAR(soundAt, signAt, 0.02);
        // startOf answers -1 for a sound that has not started.
        EXPECT_EQ(startOf(kSounds + "vtone_" + std::to_string(st) + ".ogg"), -1.0) << "no tone prompt";
      }
      if (k == 0) {
        EXPECT_NEAR(signAt, entered + c.delay, 0.05) << "the first station comes delayTime after entry";
      }
      lastSoundEnd = soundAt + lengthOf(sound);
      // The follow-me prompt, then the sound once more.
      const double gendu = startOf(kSounds + "gendu.ogg", int(k) + 1);
      EXPECT_NEAR(gendu, lastSoundEnd, kPoll);
      EXPECT_NEAR(startOf(sound, 2 + before), gendu + lengthOf(kSounds + "gendu.ogg"), kPoll) << "the repeat";
      if (k + 1 < c.stations.size()) {
        // The 5 s run from the end of the first saying, so the follow-me prompt and the repeat
        // play inside that wait and do not lengthen it.
        EXPECT_NEAR(anims.startOf("vehicle", "start" + std::to_string(st) + "b"), lastSoundEnd + 5.0, kPoll)
            << "the vehicle leaves 5 s after the sound";
      }
    }
    EXPECT_EQ(anims.sequence(), wantAnims);
    // The clock still stands at the frame where completion was seen, so this has to come before
    // the advance below.
    EXPECT_NEAR(now(), lastSoundEnd + 5.0, kPoll) << "the step ends 5 s after station 4's sound";

    // The opening only where the first station waits 5 s: star_1, the plain sound, star_2.
    const double star1 = startOf(kSounds + "star_1.ogg");
    if (c.delay == 5.f) {
      EXPECT_NEAR(star1, entered, 0.05);
      const std::string plain = PinyinNames::plainSound(c.item, type);
      EXPECT_NEAR(startOf(plain), star1 + lengthOf(kSounds + "star_1.ogg"), kPoll);
      EXPECT_NEAR(startOf(kSounds + "star_2.ogg"), startOf(plain) + lengthOf(plain), kPoll);
      // Leaves at least half a second of quiet before the first station at 5 s.
      EXPECT_LT(startOf(kSounds + "star_2.ogg") + lengthOf(kSounds + "star_2.ogg"), entered + 4.5);
    } else {
      EXPECT_EQ(star1, -1.0);
    }
    // Runs on well past the end to show that completion is not reported a second time.
    advance(10.0);
    EXPECT_EQ(completions(), 1);
  }
}

// The lesson stays at 100 while the template changes, so a difference seen here comes from the
// vehicle and not from the item.
TEST_F(ToneRideTest, VehiclesDifferOnlyInTheirRecord) {
  const struct {
    int templet;
    const char* vehicle;
    const char* sound;
    float xOffset;
    bool forgetsTwice;
  } cases[] = {{50, "a_du", "roller.ogg", 0.f, false},
               {51, "o_du", "Car.ogg", 0.f, true},
               {52, "du_huaxue", "skiingSound.ogg", 5.f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vehicle);
    audio.clearRecords();
    capture.clear();
    enter(100, c.templet);
    auto* s = scene<ToneRide>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->vehicle().templetId, c.templet);
    EXPECT_EQ(s->letter->getArmatureName(), c.vehicle);
    EXPECT_FLOAT_EQ(s->letter->getPositionX(), config::CONFIG_SCREEN_WIDTH / 2.f + c.xOffset);
    EXPECT_FLOAT_EQ(s->letter->getPositionY(), 335.f);
    EXPECT_EQ(s->letter->getAnimationName(), "start1");
    EXPECT_FLOAT_EQ(s->maikefeng->getPositionX(), 640.f);
    EXPECT_FLOAT_EQ(s->maikefeng->getScale(), 0.8f);
    EXPECT_EQ(s->maikefeng->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(s->Vtone->getScale(), 0.5f);
    // Only template 51 has this node, so its presence is tested before it is looked up.
    EXPECT_EQ(s->hasField("Image_kuang"), c.templet == 51);
    if (s->hasField("Image_kuang")) {
      EXPECT_FALSE(s->field("Image_kuang")->isVisible());
    }
    // Lesson 100 waits 5 s before station 1, so after 6 s both the tone prompt and the vehicle
    // sound have started.
    advance(6.0);
    EXPECT_NEAR(startOf(std::string(kSounds) + c.sound), startOf(kSounds + "vtone_1.ogg"), 0.02);
    EXPECT_EQ(s->vehicle().forgetsAfterVehicleSound, c.forgetsTwice);
  }
}

}  // namespace
