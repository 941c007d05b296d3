/*
 * Feeds the skeleton and atlas parsers good and bad text. The good cases read the tiny fixture
 * files and check the values the parsers store or derive. The bad cases are tables of short JSON
 * strings; for each one the parser must return an error that names the file it was given and
 * contains the listed fragment, so a refusal for some other reason does not count as a pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fs/Files.h"
#include "engine/skeleton/SkeletonParser.h"

namespace engine::skeleton {
namespace {

const char* kFixture = "tests/engine/skeleton/fixtures/tiny/tiny_ske.json";

TEST(SkeletonParser, ReadsTheFixture) {
  auto text = fs::readFile(kFixture);
  ASSERT_TRUE(text.ok()) << text.error();
  auto data = parseSkeleton(*text, "tiny_ske.json");
  ASSERT_TRUE(data.ok()) << data.error();
  const ArmatureData* armature = data->findArmature("tiny");
  ASSERT_NE(armature, nullptr);
  EXPECT_FLOAT_EQ(armature->frameRate, 10.f);  // the file's rate
  ASSERT_EQ(armature->bones.size(), 3u);
  // A parent is stored as an index into `bones`, here lower than the child's own index 2, in line
  // with the rule that a parent is defined before its children.
  EXPECT_EQ(armature->bones[2].parent, 1);
  // The parsed value keeps its minus sign; the flip to y up comes later, in the pose, where this
  // bone ends at +20. Flipping here as well would cancel that out.
  EXPECT_FLOAT_EQ(armature->bones[1].transform.y, -20.f);
  ASSERT_EQ(armature->slots.size(), 4u);
  EXPECT_EQ(armature->slots[1].displays.size(), 2u);
  EXPECT_EQ(armature->slots[2].displayIndex, -1);
  // PoseTest finds display index 0 on this slot although it has no displays, so an index of 0
  // alone does not prove that there is something to show.
  EXPECT_TRUE(armature->slots[3].displays.empty());

  const AnimationData* move = armature->findAnimation("move");
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->duration, 10.f);
  EXPECT_EQ(move->playTimes, 1);
  ASSERT_EQ(move->bones.size(), 2u);
  // Key starts are counted in frames like the duration, so the second key sits at the very end of
  // the ten-frame animation.
  EXPECT_FLOAT_EQ(move->bones[0].translate[1].start, 10.f);
  EXPECT_FALSE(move->bones[1].rotate[0].tween.tweened);  // no tweenEasing: a step
  EXPECT_EQ(armature->findAnimation("loop")->playTimes, 0);
  // The spin's second key is unwrapped to a full clockwise turn.
  EXPECT_FLOAT_EQ(armature->findAnimation("loop")->bones[0].rotate[1].value.rotate, 360.f);
}

TEST(SkeletonParser, ReadsTheAtlas) {
  auto text = fs::readFile("tests/engine/skeleton/fixtures/tiny/tiny_tex.json");
  ASSERT_TRUE(text.ok());
  auto atlas = parseTextureAtlas(*text, "tiny_tex.json");
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  EXPECT_EQ(atlas->imagePath, "tiny_tex.png");
  const SubTexture* blue = atlas->find("blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->region, Rect(4, 0, 4, 4));
  // The 4 by 4 region sits at (1, 2) in a 6 by 8 frame, which leaves 6 - 1 - 4 = 1 column and 8 -
  // 2 - 4 = 2 rows empty on the far sides.
  EXPECT_EQ(blue->trimOffset, Vec2(1, 2));
  EXPECT_EQ(blue->frameSize, Size(6, 8));
  EXPECT_EQ(atlas->find("red")->frameSize, Size(4, 4));
}

// Splices `body` in as further members of an armature that already has a valid "root" bone, so
// that slots and timelines have something to refer to. `body` must be one or more complete
// members, without a comma at either end.
std::string armatureWith(const std::string& body) {
  return R"({"armature": [{"name": "a", "bone": [{"name": "root"}], )" + body + "}]}";
}

// `text` owns its characters because many rows build it with armatureWith, whose temporary result
// would be gone before the loop reads a plain pointer.
struct BadFile {
  const char* what;
  std::string text;
  const char* expected;  // part of the error message
};

TEST(SkeletonParser, RefusesMalformedFilesNamingThem) {
  // Some rows are wrong only in context: bone 'c' does exist but comes after the child that names
  // it, and display index 3 points into a slot that has no displays.
  const BadFile cases[] = {
      {"not JSON", "{\"armature\": [", "not valid JSON"},
      {"no armature", "{}", "no armature"},
      {"parent after child",
       R"({"armature": [{"name": "a", "bone": [{"name": "b", "parent": "c"}, {"name": "c"}]}]})",
       "bone 'b': parent 'c' is not defined"},
      {"slot on a missing bone", armatureWith(R"("slot": [{"name": "s", "parent": "nope"}])"), "slot 's'"},
      {"mesh display",
       armatureWith(R"("slot": [{"name": "s", "parent": "root"}],
                      "skin": [{"slot": [{"name": "s", "display": [{"name": "m", "type": "mesh"}]}]}])"),
       "display type \"mesh\" is not supported"},
      {"timeline of a missing bone",
       armatureWith(R"("animation": [{"name": "x", "bone": [{"name": "ghost"}]}])"), "bone timeline 'ghost'"},
      {"display index out of range",
       armatureWith(R"("slot": [{"name": "s", "parent": "root"}],
                      "animation": [{"name": "x", "slot": [{"name": "s", "displayFrame": [{"value": 3}]}]}])"),
       "display index 3 out of range"},
      {"negative duration", armatureWith(R"("animation": [{"name": "x", "duration": -1}])"), "negative duration"},
      {"text for a number", armatureWith(R"("frameRate": "fast")"), "\"frameRate\" is not a number"},
      {"curve tween",
       armatureWith(R"("animation": [{"name": "x", "bone": [{"name": "root",
                       "translateFrame": [{"curve": [0, 0, 1, 1]}]}]}])"),
       "curve tweens are not supported"},
  };
  for (const BadFile& c : cases) {
    auto data = parseSkeleton(c.text, "bad_ske.json");
    ASSERT_FALSE(data.ok()) << c.what;
    // A reverse search from position 0 can match only at the start, so this demands the file name
    // as a prefix.
    EXPECT_EQ(data.error().rfind("bad_ske.json: ", 0), 0u) << c.what << ": " << data.error();
    EXPECT_NE(data.error().find(c.expected), std::string::npos) << c.what << ": " << data.error();
  }
}

TEST(SkeletonParser, RefusesMalformedAtlases) {
  const BadFile cases[] = {
      {"no image", R"({"SubTexture": []})", "\"imagePath\" is missing"},
      {"no size", R"({"imagePath": "a.png", "SubTexture": [{"name": "p", "x": 0, "y": 0}]})", "positive width"},
      {"rotated", R"({"imagePath": "a.png", "SubTexture": [{"name": "p", "width": 1, "height": 1, "rotated": true}]})",
       "rotated"},
  };
  for (const BadFile& c : cases) {
    auto atlas = parseTextureAtlas(c.text, "bad_tex.json");
    ASSERT_FALSE(atlas.ok()) << c.what;
    // Here the file name may stand anywhere in the message, unlike the prefix demanded of skeleton
    // errors.
    EXPECT_NE(atlas.error().find("bad_tex.json: "), std::string::npos) << atlas.error();
    EXPECT_NE(atlas.error().find(c.expected), std::string::npos) << c.what << ": " << atlas.error();
  }
}

}  // namespace
}  // namespace engine::skeleton
