/*
 * Checks the text field, the shared text input it attaches to and the UTF-8 helpers. Typed text
 * goes through the input singleton to whichever field is attached, which filters it, cuts it to
 * the limit and reports events. The fixture keeps two logs: what the field tells its listener, and
 * when the platform's keyboard would be started or stopped. Lengths count characters, not bytes.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Names make a failed comparison of event lists readable. A value outside the listed ones gives
// the question mark.
const char* kindName(TextFieldEventType t) {
  switch (t) {
    case TextFieldEventType::AttachWithIme: return "attach";
    case TextFieldEventType::DetachWithIme: return "detach";
    case TextFieldEventType::InsertText: return "insert";
    case TextFieldEventType::DeleteBackward: return "delete";
    case TextFieldEventType::Return: return "return";
  }
  return "?";
}

// A 525 x 82 box at (400, 300) with the platform hooks recorded.
struct TextFieldTest : ::testing::Test {
  test::UiScene s;
  TextFieldPtr field = TextField::create("", "", 32);
  std::vector<std::string> events;
  std::vector<std::string> platform;
  // The rectangle passed to the start hook, kept to check that the platform learns where the field
  // is on screen.
  Rect startedAt;

  // The hooks belong to a singleton that outlives each test and they capture this fixture, so
  // TearDown has to take them out again.
  void SetUp() override {
    TextInput::instance().setHooks({[this](const Rect& r) {
                                      platform.push_back("start");
                                      startedAt = r;
                                    },
                                    [this] { platform.push_back("stop"); }});
    field->setContentSize({525, 82});
    field->setAnchorPoint({0, 0});
    field->setPosition(400, 300);
    field->addEventListener([this](TextField*, TextFieldEventType t) { events.push_back(kindName(t)); });
    s.scene->addChild(field);
  }
  void TearDown() override {
    // Detaching comes first, while the hooks still point at a live fixture. Clearing them before
    // it would leave the stop unrecorded.
    field->detachWithIME();
    TextInput::instance().setHooks({});
  }
  TextInput& input() { return TextInput::instance(); }
};

TEST_F(TextFieldTest, MaxLengthCountsChineseCharactersNotBytes) {
  field->setMaxLength(11);
  field->attachWithIME();
  input().insertText("汉字输入");
  // Four characters are in and ten more arrive. The insertion is cut rather than refused, so the
  // first seven are kept, and 11 characters of 3 bytes make 33.
  input().insertText("一二三四五六七八九十");
  EXPECT_EQ(field->getStringLength(), 11u);
  EXPECT_EQ(field->getString(), "汉字输入一二三四五六七");
  EXPECT_EQ(field->getString().size(), 33u);
  // Full: more typing adds nothing and reports nothing.
  events.clear();
  input().insertText("a");
  EXPECT_EQ(field->getString(), "汉字输入一二三四五六七");
  EXPECT_TRUE(events.empty());
  // Backspace removes one whole character.
  input().deleteBackward();
  EXPECT_EQ(field->getString(), "汉字输入一二三四五六");
  EXPECT_EQ(events, (std::vector<std::string>{"delete"}));
}

// The limit applies to typed text, to text set by code and to text already present when the limit
// is lowered.
TEST_F(TextFieldTest, MixedTextIsCutAtTheLimitInCharacters) {
  field->setMaxLength(6);
  field->attachWithIME();
  input().insertText("ab中文cd汉字");
  EXPECT_EQ(field->getString(), "ab中文cd");
  field->setString("一二三四五六七八");
  EXPECT_EQ(field->getString(), "一二三四五六");
  field->setMaxLength(2);
  EXPECT_EQ(field->getString(), "一二");
}

TEST_F(TextFieldTest, CompositionIsShownButNotCountedUntilCommitted) {
  field->setMaxLength(3);
  field->attachWithIME();
  input().insertText("拼");
  // Text being composed is only displayed. One character plus three letters is over the limit of 3
  // and still shown, because only committed text counts.
  input().setComposition("yin");
  EXPECT_EQ(field->getString(), "拼");
  EXPECT_EQ(field->getShownText(), "拼yin");
  // Committing replaces the composition instead of adding to it.
  input().insertText("音");
  EXPECT_EQ(field->getString(), "拼音");
  EXPECT_EQ(field->getShownText(), "拼音");
}

TEST_F(TextFieldTest, PasswordShowsOneMaskPerCharacter) {
  field->setPasswordEnabled(true);
  field->setString("ab汉1");
  // The four characters take 6 bytes, so four masks show that characters are counted. The second
  // mask takes several bytes itself.
  EXPECT_EQ(field->getShownText(), "****");
  field->setPasswordStyleText("●");
  EXPECT_EQ(field->getShownText(), "●●●●");
  EXPECT_EQ(field->getString(), "ab汉1");
}

TEST_F(TextFieldTest, PlaceholderShowsWithItsOwnSizeAndColourWhileEmpty) {
  field->setPlaceholder("请输入号码");
  field->setPlaceholderFontSize(26);
  field->setPlaceholderColor({150, 150, 150, 255});
  field->setTextColor({0, 0, 0, 255});
  EXPECT_TRUE(field->isShowingPlaceholder());
  EXPECT_EQ(field->getRenderer()->getString(), "请输入号码");
  EXPECT_FLOAT_EQ(field->getRenderer()->getFontSize(), 26.f);
  EXPECT_EQ(field->getRenderer()->getTextColor(), (Color4B{150, 150, 150, 255}));
  field->setString("138");
  EXPECT_FALSE(field->isShowingPlaceholder());
  // The size of 32 was given when the field was created. Showing the placeholder must not
  // overwrite it, nor may either text resize the box.
  EXPECT_FLOAT_EQ(field->getRenderer()->getFontSize(), 32.f);
  EXPECT_EQ(field->getRenderer()->getTextColor(), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(field->getContentSize(), (Size{525, 82}));
}

TEST_F(TextFieldTest, InputModesFilterWhatIsTyped) {
  struct Case {
    InputMode mode;
    const char* typed;
    const char* kept;
  };
  // Unwanted characters are dropped one at a time and the rest is kept. In Decimal mode the first
  // point stays and the second goes, so 1.2.3 becomes 1.23.
  const Case cases[] = {
      {InputMode::Any, "a1-中", "a1-中"},
      {InputMode::Numeric, "1a2.3中", "123"},
      {InputMode::Decimal, "1.2.3", "1.23"},
      {InputMode::Phone, "+86 138-0*#", "+861380*#"},
  };
  field->attachWithIME();
  for (const Case& c : cases) {
    field->setString("");
    field->setInputMode(c.mode);
    input().insertText(c.typed);
    EXPECT_EQ(field->getString(), c.kept) << c.typed;
  }
}

TEST_F(TextFieldTest, ALineBreakIsReturnAndEndsTheInput) {
  field->attachWithIME();
  input().insertText("abc\ndef");
  EXPECT_EQ(field->getString(), "abc");
  // The text before the break is inserted and reported before the return, and then the field
  // detaches. What follows the break is dropped.
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "return", "detach"}));
  EXPECT_FALSE(field->isAttached());
  EXPECT_EQ(platform, (std::vector<std::string>{"start", "stop"}));
}

// The box covers x 400 to 925 and y 300 to 382, so the first tap hits it and the later one at
// (100, 100) misses.
TEST_F(TextFieldTest, TapAttachesAndATapElsewhereDetaches) {
  s.h.tap({500, 340});
  EXPECT_TRUE(field->isAttached());
  EXPECT_EQ(events, (std::vector<std::string>{"attach"}));
  EXPECT_EQ(platform, (std::vector<std::string>{"start"}));
  EXPECT_EQ(startedAt, (Rect{400, 300, 525, 82}));

  input().insertText("1");
  input().deleteBackward();
  input().deleteBackward();  // empty: nothing
  s.h.tap({100, 100});
  EXPECT_FALSE(field->isAttached());
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "delete", "detach"}));
  EXPECT_EQ(platform, (std::vector<std::string>{"start", "stop"}));

  // With no field attached, typed text goes nowhere.
  input().insertText("ignored");
  EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, AnotherFieldTakesTheInputOver) {
  auto other = TextField::create();
  other->setContentSize({200, 80});
  other->setAnchorPoint({0, 0});
  other->setPosition(400, 500);
  s.scene->addChild(other);
  field->attachWithIME();
  s.h.tap({450, 540});
  EXPECT_TRUE(other->isAttached());
  // Only the first field has a listener, so the log shows it losing the input without asking for
  // it.
  EXPECT_EQ(events, (std::vector<std::string>{"attach", "detach"}));
  input().insertText("x");
  EXPECT_EQ(other->getString(), "x");
  EXPECT_EQ(field->getString(), "");
  // TearDown detaches only the fixture's own field, so this one has to be released here.
  other->detachWithIME();
}

TEST_F(TextFieldTest, LeavingTheStageDetaches) {
  field->attachWithIME();
  // The fixture still holds a reference, so the field is alive. Leaving the scene is enough to
  // detach it and stop the keyboard.
  field->removeFromParent();
  EXPECT_EQ(TextInput::instance().attached(), nullptr);
  EXPECT_EQ(platform, (std::vector<std::string>{"start", "stop"}));
}

TEST(Utf8, CountsAndCutsByCharacter) {
  // The four characters take 1, 3, 2 and 4 bytes, which covers each length UTF-8 has.
  EXPECT_EQ(utf8::countChars("a汉ü😀"), 4u);
  EXPECT_EQ(utf8::firstChars("a汉ü😀", 2), "a汉");
  EXPECT_EQ(utf8::dropLastChar("a汉"), "a");
  EXPECT_EQ(utf8::dropLastChar(""), "");
  // Malformed bytes count one each and are never read past.
  EXPECT_EQ(utf8::countChars("\xE7\x8F"), 2u);
  // The literal is split in two because the letter a is also a hex digit and would otherwise be
  // read as part of the escape.
  EXPECT_EQ(utf8::countChars("\xFF" "a"), 2u);
  // Asking for more characters than there are returns the whole string, broken bytes included.
  EXPECT_EQ(utf8::firstChars("\xE7\x8F", 5), "\xE7\x8F");
}

}  // namespace
}  // namespace engine::ui
