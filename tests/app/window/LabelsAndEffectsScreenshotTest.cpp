// The spare widgets drawn in a real window: a rich-text line, a decorated
// label, and each colour effect on a sprite and on an armature, checked by
// their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PopupWindow.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/utils/LabelTTFEx.h"
#include "app/utils/RichTextEx.h"
#include "app/utils/UiUtilEffects.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;
using pixels::at;
using pixels::near;

namespace {

constexpr Color4B kGrey{60, 60, 60, 255};
constexpr Color4B kPaper{255, 255, 255, 255};
// The test picture: a square of kSquare, kSide wide, in a transparent margin.
constexpr int kPicture = 200, kSide = 100;
constexpr Color4B kSquare{200, 80, 40, 255};

bool isGrey(Color4B c, int tolerance) {
  return std::abs(c.r - c.g) <= tolerance && std::abs(c.g - c.b) <= tolerance && std::abs(c.r - c.b) <= tolerance;
}

// Pixels of a design rectangle that satisfy `test`.
int countWhere(const Image& img, Rect r, const std::function<bool(Color4B)>& test) {
  int n = 0;
  for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
    for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
      if (test(at(img, float(x), float(y)))) ++n;
  return n;
}

TexturePtr squarePicture() {
  Image img;
  img.width = img.height = kPicture;
  img.rgba.assign(std::size_t(kPicture) * kPicture * 4, 0);
  const int from = (kPicture - kSide) / 2;
  for (int y = from; y < from + kSide; ++y)
    for (int x = from; x < from + kSide; ++x) img.setPixel(x, y, kSquare);
  return Texture::fromImage(std::move(img));
}

class LabelsScreenshot : public PopupWindowTest {
 protected:
  void background(Color4B colour) { harness.scene()->addChild(LayerColor::create(colour)); }
};

TEST_F(LabelsScreenshot, RichTextRunsPictureAndUnderline) {
  background(kPaper);
  ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("ui/common/common0"));
  auto text = RichTextEx::create(
      "<t s=48 c='#f80'>橙色 orange </t><t s=48 c='#0000ff' id=go>tap me</t><br/>"
      "<i s='#ty_fanhui.png' w=120 h=120/><t s=36 c='#008000'> 绿 green</t>");
  text->setAnchorPoint({0.5f, 0.5f});
  text->setPosition(640, 400);
  harness.scene()->addChild(text);
  const Image shot = shoot(0.2);
  keep(shot, "RichTextEx.png");

  const auto& elements = text->getElements();
  ASSERT_EQ(elements.size(), 5u);
  const Rect orange = worldBox(*elements[0].node);
  const Rect tappable = worldBox(*elements[1].node);
  const Rect picture = worldBox(*elements[3].node);
  const Rect green = worldBox(*elements[4].node);
  EXPECT_GT(pixels::count(shot, orange, {255, 136, 0, 255}, 12), 300) << "the orange run";
  EXPECT_GT(pixels::count(shot, green, {0, 128, 0, 255}, 12), 150) << "the green run";
  EXPECT_EQ(pixels::count(shot, tappable, {255, 136, 0, 255}, 40), 0);
  // The tappable run's underline: a blue band along its bottom edge.
  const auto* run = dynamic_cast<LabelTTFEx*>(elements[1].node.get());
  ASSERT_TRUE(run);
  const float thickness = run->getLabel()->getContentSize().height / 18.f;
  for (float x = tappable.getMinX() + 1; x < tappable.getMaxX() - 1; x += 4)
    EXPECT_TRUE(near(at(shot, x, tappable.getMinY() + thickness / 2), {0, 0, 255, 255}, 40)) << "underline at x " << x;
  // The picture stretched to 120 x 120 beside the green run, on the second line.
  EXPECT_NEAR(picture.size.width, 120, 0.5);
  EXPECT_LT(picture.getMaxY(), tappable.getMinY() + 1);
  EXPECT_TRUE(near(at(shot, picture.getMidX(), picture.getMinY() + 20), {255, 166, 48, 255}, 30)) << "the button's face";
  EXPECT_TRUE(near(at(shot, picture.getMidX(), picture.getMidY()), {255, 255, 255, 255}, 30)) << "its arrow";
  EXPECT_TRUE(near(at(shot, picture.getMinX() - 1, picture.getMidY()), kPaper, 3));
}

TEST_F(LabelsScreenshot, DecoratedLabelUnderlineSpansTheItalicWidth) {
  background(kPaper);
  constexpr Color4B kRed{220, 0, 0, 255};
  auto plain = LabelTTFEx::create("Underlined 下划线", "Arial", 56, {kRed.r, kRed.g, kRed.b});
  plain->enableUnderLine();
  plain->setPosition(640, 560);
  auto decorated = LabelTTFEx::create("Underlined 下划线", "Arial", 56, {kRed.r, kRed.g, kRed.b});
  decorated->enableItalics()->enableItalics()->enableBold()->enableUnderLine();
  decorated->setPosition(640, 300);
  harness.scene()->addChild(plain);
  harness.scene()->addChild(decorated);
  const Image shot = shoot(0.2);
  keep(shot, "LabelTTFEx.png");

  const Rect plainBox = worldBox(*plain);
  const Rect box = worldBox(*decorated);
  EXPECT_NEAR(box.size.width, plainBox.size.width * 1.02f * 1.02f, 0.5);
  const float thickness = decorated->getLabel()->getContentSize().height / 18.f;
  ASSERT_GT(thickness, 2.f);
  // Ink the whole widened width along the bottom, and a little past its ends (round caps).
  for (float x = box.getMinX(); x < box.getMaxX(); x += 3)
    EXPECT_TRUE(near(at(shot, x, box.getMinY() + thickness / 2), kRed, 40)) << "underline at x " << x;
  EXPECT_TRUE(near(at(shot, box.getMaxX() - 1, box.getMinY() + thickness / 2), kRed, 40)) << "the widened end";
  EXPECT_TRUE(near(at(shot, box.getMinX() - thickness, box.getMinY() + thickness / 2), kPaper, 10)) << "cap ends";
  EXPECT_TRUE(near(at(shot, box.getMidX(), box.getMinY() + thickness + 2), kPaper, 40)) << "the line is thin";
  // Text above the line in both; the bold one has more ink.
  const Rect plainText{{plainBox.getMinX(), plainBox.getMinY() + thickness + 1},
                       Size{plainBox.size.width, plainBox.size.height - thickness - 1}};
  const Rect text{{box.getMinX(), box.getMinY() + thickness + 1}, Size{box.size.width, box.size.height - thickness - 1}};
  const int plainInk = pixels::count(shot, plainText, kRed, 60);
  const int boldInk = pixels::count(shot, text, kRed, 60);
  EXPECT_GT(plainInk, 500);
  EXPECT_GT(boldInk, plainInk) << "the bold shadow thickens the strokes";
  // The slant moves the top of the text right of the plain one's.
  auto firstInkX = [&](const Rect& r, float y) {
    for (float x = r.getMinX(); x < r.getMaxX(); ++x)
      if (near(at(shot, x, y), kRed, 80)) return x - r.getMinX();
    return -1.f;
  };
  const float topPlain = firstInkX(plainBox, plainBox.getMaxY() - plainBox.size.height * 0.3f);
  const float topSlanted = firstInkX(box, box.getMaxY() - box.size.height * 0.3f);
  EXPECT_GT(topSlanted, topPlain + 2) << "italics";
}

// One column per effect: the same picture (a sprite or the mascot armature)
// drawn normally and with each effect, on grey.
class EffectsScreenshot : public LabelsScreenshot {
 protected:
  struct Column {
    const char* name;
    void (*effect)(Node*);
  };

  NodePtr sprite() { return Sprite::createWithTexture(texture_ ? texture_ : (texture_ = squarePicture())); }

  NodePtr armature() {
    const std::string folder = "pinyinCourse/step6/crossbridge/popolo/";
    EXPECT_TRUE(SkeletonAnimMgr::loadData(folder + "popolo_ske.json", folder + "popolo_tex.json", "popolo"));
    auto display = SkeletonAnimMgr::buildArmatureDisplay("popolo", "popolo");
    EXPECT_TRUE(display);
    display->setScale(0.6f);
    return display;
  }

  // Lays the pictures out in a row at y, one per column; returns each one's world box.
  std::vector<Rect> row(const std::vector<Column>& columns, float y, const std::function<NodePtr()>& make) {
    std::vector<NodePtr> nodes;
    const float step = 1280.f / float(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      NodePtr node = make();
      node->setPosition(std::round(step * (float(i) + 0.5f)), y);
      harness.scene()->addChild(node);
      if (columns[i].effect) columns[i].effect(node.get());
      nodes.push_back(node);
    }
    harness.frames(1);
    std::vector<Rect> boxes;
    for (const auto& node : nodes) boxes.push_back(node->getCascadeBoundingBox());
    return boxes;
  }

  TexturePtr texture_;
};

TEST_F(EffectsScreenshot, OnASprite) {
  background(kGrey);
  const std::vector<Column> columns = {
      {"normal", nullptr},
      {"grey", UiUtil::changeToGray},
      {"black", UiUtil::changeArmatureToBlack},
      {"white", UiUtil::changeArmatureToWhite},
      {"outline", UiUtil::outline},
      {"grey and back", [](Node* n) {
         UiUtil::changeToGray(n);
         UiUtil::changeToColor(n);
       }},
  };
  const std::vector<Rect> boxes = row(columns, 560, [&] { return sprite(); });
  // Below: the own-colour effect on a tinted, half-transparent sprite beside a plain tinted one.
  auto tinted = sprite();
  tinted->setColor({0, 0, 255});
  tinted->setOpacity(128);
  tinted->setPosition(400, 200);
  auto untinted = sprite();
  untinted->setColor({0, 0, 255});
  untinted->setOpacity(128);
  untinted->setPosition(880, 200);
  UiUtil::changeArmatureToColor(untinted.get());
  harness.scene()->addChild(tinted);
  harness.scene()->addChild(untinted);
  const Image shot = shoot(0.2);
  keep(shot, "EffectsOnSprite.png");

  auto centre = [&](std::size_t i) { return at(shot, boxes[i].getMidX(), boxes[i].getMidY()); };
  EXPECT_TRUE(near(centre(0), kSquare, 2));
  const int grey = (kSquare.r + kSquare.g + kSquare.b) * 4 / 10;  // 0.4 x (r + g + b)
  EXPECT_TRUE(near(centre(1), Color4B(grey, grey, grey, 255), 2)) << "grey";
  EXPECT_TRUE(near(centre(2), {0, 0, 0, 255}, 1)) << "black";
  EXPECT_TRUE(near(centre(3), {255, 255, 255, 255}, 1)) << "white";
  EXPECT_TRUE(near(centre(4), kSquare, 2)) << "outline keeps the picture";
  EXPECT_TRUE(near(centre(5), kSquare, 2)) << "back to normal";
  // Each effect keeps the transparent margin (the outline aside) and the square's edges.
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u}) {
    const Rect& b = boxes[i];
    EXPECT_TRUE(near(at(shot, b.getMidX() - kSide / 2 - 2, b.getMidY()), kGrey, 2)) << columns[i].name;
    EXPECT_TRUE(near(at(shot, b.getMinX() + 5, b.getMinY() + 5), kGrey, 2)) << columns[i].name;
  }
  // Grey everywhere in the grey, black and white columns.
  for (std::size_t i : {1u, 2u, 3u})
    EXPECT_EQ(countWhere(shot, boxes[i], [](Color4B c) { return !isGrey(c, 1); }), 0) << columns[i].name;

  // The outline: a white glow just outside the square, fading within the radius (2 px here).
  const Rect& o = boxes[4];
  const float left = o.getMidX() - kSide / 2.f, bottom = o.getMidY() - kSide / 2.f;
  for (Vec2 p : {Vec2{left - 1, o.getMidY()}, Vec2{o.getMidX(), bottom - 1}, Vec2{left + kSide, o.getMidY()}}) {
    const Color4B c = at(shot, p.x, p.y);
    EXPECT_TRUE(isGrey(c, 2)) << pixels::text(c);
    EXPECT_GT(c.r, kGrey.r + 40) << "glow at " << p.x << "," << p.y << ": " << pixels::text(c);
  }
  EXPECT_TRUE(near(at(shot, left - 6, o.getMidY()), kGrey, 2)) << "no glow beyond the radius";
  const Rect& n = boxes[0];
  EXPECT_TRUE(near(at(shot, n.getMidX() - kSide / 2.f - 1, n.getMidY()), kGrey, 2)) << "no glow without the effect";

  // Own colour: the picture's colours at full strength, where the plain tinted one is blue and faint.
  EXPECT_TRUE(near(at(shot, 880, 200), kSquare, 2)) << "untinted";
  const Color4B faint = at(shot, 400, 200);
  EXPECT_LT(faint.r, 40);
  EXPECT_LT(faint.g, 60);
}

TEST_F(EffectsScreenshot, OnAnArmature) {
  background(kGrey);
  const std::vector<Column> columns = {
      {"normal", nullptr},
      {"armature grey", UiUtil::changeArmatureToGray},
      {"black", UiUtil::changeArmatureToBlack},
      {"white", UiUtil::changeArmatureToWhite},
      {"own colour", UiUtil::changeArmatureToColor},
      {"outline", UiUtil::outlineArmature},
  };
  const std::vector<Rect> boxes = row(columns, 400, [&] { return armature(); });
  const Image shot = shoot(0.2);
  keep(shot, "EffectsOnArmature.png");

  ASSERT_GT(boxes[0].size.width, 50);
  const int drawn = countWhere(shot, boxes[0], [](Color4B c) { return !near(c, kGrey, 3); });
  ASSERT_GT(drawn, 2000) << "the mascot is drawn";
  const int orange = countWhere(shot, boxes[0], [](Color4B c) { return c.r > 200 && c.g > 100 && c.b < 80; });
  EXPECT_GT(orange, 1000) << "its orange body";

  // Grey, black and white: every pixel has r = g = b.
  for (std::size_t i : {1u, 2u, 3u})
    EXPECT_EQ(countWhere(shot, boxes[i], [](Color4B c) { return !isGrey(c, 2); }), 0) << columns[i].name;
  const int dark = countWhere(shot, boxes[1], [](Color4B c) { return c.r < kGrey.r - 5; });
  EXPECT_LT(dark, drawn) << "0.15 x (r + g + b) keeps the bright parts above the grey background";
  EXPECT_GT(countWhere(shot, boxes[1], [](Color4B c) { return !near(c, kGrey, 3); }), drawn / 2);
  EXPECT_GT(countWhere(shot, boxes[2], [](Color4B c) { return near(c, {0, 0, 0, 255}, 2); }), drawn * 8 / 10) << "black";
  EXPECT_GT(countWhere(shot, boxes[3], [](Color4B c) { return near(c, {255, 255, 255, 255}, 2); }), drawn * 8 / 10)
      << "white";
  // The armature's own colours: the same pixels as the normal one.
  const float dx = boxes[4].getMinX() - boxes[0].getMinX();
  int same = 0, all = 0;
  for (float y = boxes[0].getMinY(); y < boxes[0].getMaxY(); y += 2)
    for (float x = boxes[0].getMinX(); x < boxes[0].getMaxX(); x += 2, ++all)
      if (near(at(shot, x + dx, y), at(shot, x, y), 3)) ++same;
  EXPECT_GT(same, all * 98 / 100) << "own colour draws as normal";
  // The outline: a grey-white glow where the normal mascot shows the background just by its edges.
  const float ox = boxes[5].getMinX() - boxes[0].getMinX();
  int glow = 0;
  for (float y = boxes[0].getMinY(); y < boxes[0].getMaxY(); ++y)
    for (float x = boxes[0].getMinX(); x < boxes[0].getMaxX(); ++x) {
      const Color4B plain = at(shot, x, y), outlined = at(shot, x + ox, y);
      if (near(plain, kGrey, 1) && isGrey(outlined, 3) && outlined.r > kGrey.r + 25) ++glow;
    }
  EXPECT_GT(glow, 100) << "glow pixels";
}

}  // namespace
