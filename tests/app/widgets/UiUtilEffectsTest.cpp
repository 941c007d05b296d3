// Which program each colour effect gives to which nodes: a widget's own
// pictures, a tree without its text labels, a whole armature-like tree, and
// that each effect's program is made once. The pixels are checked by the
// window tests.
#include "app/utils/UiUtilEffects.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/render/Label.h"
#include "engine/render/NodeProgram.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::make;
using engine::Node;
using engine::nodeProgram;
using engine::ShaderProgram;
using engine::ShaderProgramPtr;

// Applies each colour effect to one small node tree and compares the shader programs the nodes end
// up with. The tree mixes the cases the effects treat differently: the button's inner picture and
// title renderers, ordinary children, text labels, and a sprite hanging under a label. SetUp
// builds it afresh for each test, so nodes start with the standard program. Programs are compared
// through their pointers, so the checks also need an effect to hand out the same program again
// instead of an equal new one.
class UiUtilEffects : public WidgetTest {
 protected:
  // root > button (with a picture and a title) > label > under label
  //      > sprite > grandchild;  root > text widget
  void SetUp() override {
    WidgetTest::SetUp();
    // The frames have to be loaded before the button is created, because the button takes its
    // picture from the frame cache by name.
    ASSERT_TRUE(engine::spriteFrameCache().addSpriteFramesWithFile("ui/common/common0"));
    root = make<Node>();
    button = engine::ui::Button::create("ty_fanhui.png", "", "", engine::ui::ImageSource::Frame);
    button->setTitleText("back");
    label = engine::Label::createWithTTF("label", "Arial", 20);
    underLabel = engine::Sprite::create();
    label->addChild(underLabel);
    button->addChild(label);
    sprite = engine::Sprite::create();
    grandchild = engine::Sprite::create();
    sprite->addChild(grandchild);
    text = engine::ui::Text::create();
    root->addChild(button);
    root->addChild(sprite);
    root->addChild(text);
    scene->addChild(root);
  }
  // Reads the inner renderer, which does the drawing; the button node has a program of its own
  // that could change without it.
  const ShaderProgramPtr& picture() const { return nodeProgram(*button->getRendererNormal()); }
  const ShaderProgramPtr& title() const { return nodeProgram(*button->getTitleRenderer()); }
  static const ShaderProgramPtr& standard() { return ShaderProgram::standard(); }

  std::shared_ptr<Node> root;
  engine::ui::ButtonPtr button;
  std::shared_ptr<engine::Label> label;
  std::shared_ptr<engine::Sprite> underLabel, sprite, grandchild;
  std::shared_ptr<engine::ui::Text> text;
};

TEST_F(UiUtilEffects, GrayOnANodeCoversItsOwnPicturesOnly) {
  UiUtil::changeToGray(button.get());
  EXPECT_EQ(nodeProgram(*button), ShaderProgram::grey());
  EXPECT_EQ(picture(), ShaderProgram::grey());
  EXPECT_EQ(title(), standard()) << "the title is a text label";
  EXPECT_EQ(nodeProgram(*label), standard()) << "children are not the node's own drawing";
  UiUtil::changeToColor(button.get());
  EXPECT_EQ(nodeProgram(*button), standard());
  EXPECT_EQ(picture(), standard());
  // changeToColor2 has to undo the grey just as changeToColor does above.
  UiUtil::changeToGray(sprite.get());
  UiUtil::changeToColor2(sprite.get());
  EXPECT_EQ(nodeProgram(*sprite), standard());
}

// A label stops the descent: underLabel is a plain sprite, yet it keeps the standard program
// because its parent is a label. The button's title and the text widget are left out as well,
// while the button's picture turns grey.
TEST_F(UiUtilEffects, GrayRecSkipsTextLabelsAndWhatIsUnderThem) {
  UiUtil::changeToGrayRec(root.get());
  for (Node* n : {root.get(), static_cast<Node*>(button.get()), static_cast<Node*>(sprite.get()),
                  static_cast<Node*>(grandchild.get())})
    EXPECT_EQ(nodeProgram(*n), ShaderProgram::grey()) << n->className();
  EXPECT_EQ(picture(), ShaderProgram::grey());
  for (Node* n : {static_cast<Node*>(label.get()), static_cast<Node*>(underLabel.get()),
                  static_cast<Node*>(text.get()), static_cast<Node*>(button->getTitleRenderer())})
    EXPECT_EQ(nodeProgram(*n), standard()) << n->className();
  UiUtil::changeToColorRec(root.get());
  for (Node* n : {root.get(), static_cast<Node*>(button.get()), static_cast<Node*>(grandchild.get())})
    EXPECT_EQ(nodeProgram(*n), standard());
  EXPECT_EQ(picture(), standard());
}

// Unlike the Rec effects, these reach labels, titles and what hangs under them.
TEST_F(UiUtilEffects, ArmatureEffectsCoverTheWholeTree) {
  struct Effect {
    void (*apply)(Node*);
    const char* name;
  };
  const Effect effects[] = {{UiUtil::changeArmatureToGray, "armature grey"},
                            {UiUtil::changeArmatureToBlack, "black"},
                            {UiUtil::changeArmatureToWhite, "white"},
                            {UiUtil::changeArmatureToColor, "own colour"},
                            {UiUtil::outlineArmature, "armature outline"}};
  // The effects run one after another on the same tree with no reset between them, so each has to
  // replace the program of the one before. Even the own colour effect gives a program other than
  // the standard one.
  for (const Effect& e : effects) {
    e.apply(root.get());
    const ShaderProgramPtr program = nodeProgram(*root);
    EXPECT_NE(program, standard()) << e.name;
    for (Node* n : {static_cast<Node*>(button.get()), static_cast<Node*>(label.get()),
                    static_cast<Node*>(underLabel.get()), static_cast<Node*>(grandchild.get()),
                    static_cast<Node*>(text.get()), static_cast<Node*>(button->getTitleRenderer())})
      EXPECT_EQ(nodeProgram(*n), program) << e.name << " on " << n->className();
    EXPECT_EQ(picture(), program) << e.name;
    // A second call on a node inside the tree would show up here if it built a new program, since
    // root's program is still the one from the first call.
    e.apply(sprite.get());
    EXPECT_EQ(nodeProgram(*sprite), program) << e.name << ": made once";
  }
  // Armature grey is the greyscale program for 0.15, so greyscale has to return one shared program
  // for equal arguments.
  UiUtil::changeArmatureToGray(root.get());
  EXPECT_EQ(nodeProgram(*grandchild), ShaderProgram::greyscale(0.15f));
}

// The outline goes one level down and no further: grandchild and label sit at the second level and
// stay standard.
TEST_F(UiUtilEffects, OutlineRecCoversTheNodeAndItsDirectChildren) {
  UiUtil::outlineRec(root.get());
  const ShaderProgramPtr program = nodeProgram(*root);
  EXPECT_NE(program, standard());
  EXPECT_EQ(nodeProgram(*sprite), program);
  EXPECT_EQ(nodeProgram(*button), program);
  EXPECT_EQ(nodeProgram(*grandchild), standard());
  EXPECT_EQ(nodeProgram(*label), standard());
  UiUtil::outlineArmature(grandchild.get());
  EXPECT_NE(nodeProgram(*grandchild), program) << "another radius";
  // Read after the second outline was made, so the two radii are shown not to overwrite each
  // other. The lookup throws if the uniform is absent or is not a float.
  EXPECT_EQ(std::get<float>(program->uniforms().at("u_radius")), 0.01f);
  EXPECT_EQ(std::get<float>(nodeProgram(*grandchild)->uniforms().at("u_radius")), 0.005f);
}

}  // namespace
