// The parent centre: tabs, the profile request on leaving, the settings,
// the learning report, fitting to wide screens, logging out and removing
// the account.
#include "ScreensFixture.h"

#include <functional>

#include "app/data/LessonTables.h"
#include "app/mgr/Const.h"
#include "app/mgr/HttpMgr.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/scenes/Parent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::codec::Json;

namespace {

// The members are public because the case tables hold plain lambdas that reach them through a
// ParentTest reference.
class ParentTest : public ScreensTest {
 public:
  // Logs in with the given profile and lesson stars, then opens the parent centre. A failed
  // assertion here ends only this helper, not the test that called it.
  void enter(const Json& user = Json{{"usid", "U9"}, {"mobile", "13800001234"}, {"nickname", "小明"}, {"age", 3}, {"sex", 1}},
             const Json& game = Json::object()) {
    logIn(user, game);
    show("Parent");
    ASSERT_NE(parent(), nullptr);
  }
  Parent* parent() const { return currentAs<Parent>(); }
  template <typename T = engine::Node>
  T* field(const std::string& name) const {
    return parent()->field<T>(name);
  }
  void tapField(const std::string& name) { tapNode(field(name)); }
  // Leaves by the back button and waits for the requests.
  void leave() {
    // The profile request is sent on leaving, so the clock has to move after the tap before there
    // is anything to settle.
    tapField("Button_back");
    harness.advance(0.1);
    settle();
  }
  // Turns a percentage into a point at half height on the slider: on one 400 wide, 38 percent is
  // 152 from the left. Going through world space keeps the tap right when the panel is moved or
  // scaled.
  void releaseSlider(const std::string& name, float percent) {
    auto* slider = field<engine::ui::Slider>(name);
    const engine::Size size = slider->getContentSize();
    harness.tap(slider->convertToWorldSpace({size.width * percent / 100.f, size.height / 2.f}));
  }
  // A body that cannot be parsed becomes a null value, so the number of bodies still equals the
  // number of requests.
  std::vector<Json> profileBodies() const {
    std::vector<Json> bodies;
    for (const auto& r : requestsTo(Uri::MODIFY_INFO)) bodies.push_back(engine::codec::parseJson(r.body).value_or(Json()));
    return bodies;
  }
};

}  // namespace

// The stored age 3 picks the picture ending in _3, and sex 1 gives the boy button full opacity and
// dims the girl button to 100. The chosen tab is the one with its shine visible and its content at
// 1.2 times the size.
TEST_F(ParentTest, OpensOnTheAccountTabWithTheProfile) {
  enter();
  EXPECT_EQ(parent()->tabSign(), "account");
  EXPECT_TRUE(field("Panel_account")->isVisible());
  for (const char* other : {"Panel_set", "Panel_report", "Panel_aboutus"}) EXPECT_FALSE(field(other)->isVisible());
  EXPECT_TRUE(field("Button_tab1")->getChildByName("shine")->isVisible());
  EXPECT_FLOAT_EQ(field("Button_tab1")->getChildByName("content")->getScale(), 1.2f);
  EXPECT_EQ(field<engine::ui::Text>("nameFiled")->getString(), "小明");
  EXPECT_EQ(field<engine::ui::Text>("accountField")->getString(), "13800001234");
  EXPECT_EQ(field<engine::ui::ImageView>("Image_age")->getImage(), "parent/zh2_3.png");
  EXPECT_EQ(field("boyBtn")->getOpacity(), 255);
  EXPECT_EQ(field("girlBtn")->getOpacity(), 100);
  EXPECT_FALSE(field("Panel_ages")->isVisible());
  EXPECT_FALSE(field("changeHeadBtn")->isVisible());

  tapField("Button_tab3");
  EXPECT_EQ(parent()->tabSign(), "report");
  EXPECT_TRUE(field("Panel_report")->isVisible());
  EXPECT_FALSE(field("Panel_account")->isVisible());
  EXPECT_FALSE(field("Button_tab1")->getChildByName("shine")->isVisible());
  EXPECT_FLOAT_EQ(field("Button_tab3")->getChildByName("content")->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(field("Button_tab1")->getChildByName("content")->getScale(), 1.f);
}

// What counts is the difference between the stored profile and the choices at the time of leaving,
// not the number of taps. Going from 3 to 5 and back to 3 therefore sends nothing.
TEST_F(ParentTest, TheProfileRequestCarriesOnlyWhatChanged) {
  struct Case {
    const char* what;
    Json stored;
    std::function<void(ParentTest&)> change;
    std::optional<Json> sent;  // the profile keys, none for no request
  } cases[] = {
      {"nothing", 3, [](ParentTest&) {}, std::nullopt},
      {"age 3 -> 5 -> 3", 3,
       [](ParentTest& t) {
         for (const char* age : {"ageBtn5", "ageBtn3"}) {
           t.tapField("birthdayBtn");
           t.tapField(age);
           // The picker closes a moment after a choice, and it has to be closed before the
           // birthday button can open it again.
           t.harness.advance(0.1);
         }
       },
       std::nullopt},
      {"a stored \"6\" left as it is", "6", [](ParentTest&) {}, std::nullopt},
      {"gender only", 3, [](ParentTest& t) { t.tapField("girlBtn"); }, Json{{"k3", 0}}},
      {"age and gender", 3,
       [](ParentTest& t) {
         t.tapField("birthdayBtn");
         t.tapField("ageBtn7");
         t.tapField("girlBtn");
         // Three taps on the gender end at the girl button, so one key with the last value is
         // sent.
         t.tapField("boyBtn");
         t.tapField("girlBtn");
       },
       Json{{"k7", 7}, {"k3", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The server keeps requests from earlier rows, so each row compares against the count it
    // started with.
    const std::size_t before = requestsTo(Uri::MODIFY_INFO).size();
    enter(Json{{"usid", "U9"}, {"nickname", "小明"}, {"age", c.stored}, {"sex", 1}});
    c.change(*this);
    leave();
    EXPECT_EQ(currentName(), "MainScene");
    const auto bodies = profileBodies();
    if (!c.sent) {
      EXPECT_EQ(bodies.size(), before);
      continue;
    }
    ASSERT_EQ(bodies.size(), before + 1);
    Json expected = *c.sent;
    // Channel and version go with every profile request, so they are added here and the table
    // lists only the changed keys.
    expected["channel"] = 29;
    expected["version"] = "1.1.1";
    EXPECT_EQ(bodies.back(), expected);
  }
}

TEST_F(ParentTest, TheProfileRequestIsSignedWithTheLoginBearer) {
  usePlatform("windows");
  enter();
  tapField("girlBtn");
  leave();
  const auto sent = requestsTo(Uri::MODIFY_INFO);
  ASSERT_EQ(sent.size(), 1u);
  const auto& r = sent[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.header("Authorization"), std::string("Bearer ") + kTestToken);
  // Nonce and timestamp differ from request to request, so they are read from the headers and the
  // signature is worked out again from them. A missing header falls back to an empty or zero
  // value, which makes the comparison fail.
  const std::string nonce = r.header("nonce").value_or("");
  const long long timestamp = std::stoll(r.header("timestamp").value_or("0"));
  EXPECT_EQ(r.header("signature"),
            HttpMgr::signature(server.url(apiPath(Uri::MODIFY_INFO)), nonce, timestamp, kTestSignSecret));
}

TEST_F(ParentTest, TheAgePickerShowsTheChosenAgeAndClosesAfterAMoment) {
  enter();
  tapField("birthdayBtn");
  EXPECT_TRUE(field("Panel_ages")->isVisible());
  EXPECT_EQ(field("Image_jiantou")->getColor(), (engine::Color3B{1, 146, 168}));
  EXPECT_EQ(field("ageBtn3")->getChildByName("bg")->getColor(), (engine::Color3B{0, 191, 213}));
  tapField("ageBtn5");
  EXPECT_EQ(field<engine::ui::ImageView>("Image_age")->getImage(), "parent/zh2_5.png");
  EXPECT_EQ(field("ageBtn5")->getChildByName("bg")->getColor(), (engine::Color3B{0, 191, 213}));
  EXPECT_EQ(field("ageBtn3")->getChildByName("bg")->getColor(), (engine::Color3B{0, 167, 193}));
  // The new age is in force at once, before the picker has closed; only the closing waits for the
  // clock.
  EXPECT_EQ(PlayerInfoMgr::getAge(), 5);
  harness.advance(0.1);
  EXPECT_FALSE(field("Panel_ages")->isVisible());
}

// The rows sit on both sides of the points where the result changes. The time slider gives 10 at
// position 0 up to 38 percent, 45 at position 74 from 39 to 86, and 60 at position 100 from 87.
// The speed slider snaps to quarters, so 12 goes to 0 and 13 goes to 25.
TEST_F(ParentTest, SliderReleasesSnapAndStore) {
  struct Case {
    const char* slider;
    float percent;
    std::string_view key;
    int stored;
    float snapped;
  } cases[] = {
      {"timeSlider", 38, Storage::STUDY_TIME, 10, 0},   {"timeSlider", 39, Storage::STUDY_TIME, 45, 74},
      {"timeSlider", 86, Storage::STUDY_TIME, 45, 74},  {"timeSlider", 87, Storage::STUDY_TIME, 60, 100},
      {"speedSlider", 12, Storage::STUDY_SPEED, 1, 0},  {"speedSlider", 13, Storage::STUDY_SPEED, 2, 25},
      {"speedSlider", 88, Storage::STUDY_SPEED, 5, 100},
  };
  enter();
  tapField("Button_tab2");
  EXPECT_FLOAT_EQ(field<engine::ui::Slider>("timeSlider")->getPercent(), 74.f);  // 45 when unset
  EXPECT_FLOAT_EQ(field<engine::ui::Slider>("speedSlider")->getPercent(), 100.f);  // 5 when unset
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slider) + " at " + std::to_string(c.percent));
    releaseSlider(c.slider, c.percent);
    EXPECT_EQ(LocalStorageMgr::getNumberByKey(c.key), c.stored);
    EXPECT_FLOAT_EQ(field<engine::ui::Slider>(c.slider)->getPercent(), c.snapped);
    // The labels are named after the stored value, such as time_45, and the one chosen turns
    // orange.
    const std::string label = (c.key == Storage::STUDY_TIME ? "time_" : "speed_") + std::to_string(c.stored);
    EXPECT_EQ(field<engine::ui::Text>(label)->getTextColor(), (engine::Color4B{251, 105, 24, 255}));
  }
  // Speed 1 was chosen earlier in the table, so grey here shows that an old choice loses its
  // highlight.
  EXPECT_EQ(field<engine::ui::Text>("speed_1")->getTextColor(), (engine::Color4B{187, 187, 187, 255}));
}

// The state is stored as text, "1" for on and "2" for off. The slider only pictures it, resting at
// 78 or at 12, and the volume is checked without moving the clock because the change must be
// immediate.
TEST_F(ParentTest, TurningTheMusicOffStoresTwoAndMutesAtOnce) {
  enter();
  tapField("Button_tab2");
  EXPECT_FLOAT_EQ(field<engine::ui::Slider>("Slider_bgSound")->getPercent(), 78.f);
  tapField("bgSoundBtn");
  EXPECT_EQ(LocalStorageMgr::getStringByKey(Storage::BGSOUND_STATE), "2");
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.f);
  EXPECT_FLOAT_EQ(field<engine::ui::Slider>("Slider_bgSound")->getPercent(), 12.f);
  tapField("bgSoundBtn");
  EXPECT_EQ(LocalStorageMgr::getStringByKey(Storage::BGSOUND_STATE), "1");
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.f);
}

TEST_F(ParentTest, TheReportOfANewUser) {
  enter(Json{{"usid", "U1"}});
  tapField("Button_tab3");
  EXPECT_TRUE(field<engine::ui::ListView>("ListView_learned")->getItems().empty());
  EXPECT_EQ(field<engine::ui::Text>("Text_pinyin3xin")->getString(), "0");
  // No studyDay is stored for this user, and the report then counts the first day.
  EXPECT_EQ(field<engine::ui::Text>("Text_days")->getString(), "1");
  // One text for each of the five lesson groups. The bars are numbered from 1 and this list from
  // 0, hence the k - 1 below.
  const char* texts[] = {"0 / 6", "0 / 23", "0 / 9", "0 / 9", "0 / 16"};
  for (int k = 1; k <= 5; ++k) {
    auto* bar = field("loadingbarBg_" + std::to_string(k));
    EXPECT_FLOAT_EQ(bar->getChildByName<engine::ui::LoadingBar>("LoadingBar")->getPercent(), 0.f);
    EXPECT_EQ(bar->getChildByName<engine::ui::Text>("per")->getString(), texts[k - 1]);
  }
}

// A row holds eight cells, so nine known lessons fill one row and start another.
TEST_F(ParentTest, NineLessonsMakeTwoRowsAndAnUnknownIdAHiddenCell) {
  Json game = Json::object();
  // The first three lessons get three stars and the other six get one, which provides both cell
  // colours and both sides of the three-star count.
  for (int i = 0; i < 9; ++i) game[std::to_string(CourseConfig()[i].id)] = i < 3 ? 3 : 1;
  game["999"] = 3;  // from another lesson list
  enter(Json{{"usid", "U1"}, {"studyDay", 12}}, game);
  tapField("Button_tab3");
  const auto& rows = field<engine::ui::ListView>("ListView_learned")->getItems();
  ASSERT_EQ(rows.size(), 2u);
  // Counts the visible cells of a row by adding up the true results.
  auto shown = [](engine::Node* row) {
    int n = 0;
    for (int j = 1; j <= 8; ++j) n += row->getChildByName("block_" + std::to_string(j))->isVisible();
    return n;
  };
  EXPECT_EQ(shown(rows[0].get()), 8);
  EXPECT_EQ(shown(rows[1].get()), 1);  // the ninth lesson; "999" has nothing to show
  EXPECT_FALSE(rows[1]->getChildByName("block_2")->isVisible());
  // Block 1 is a lesson with three stars and is green; block 4 is the first with a single star and
  // is red.
  EXPECT_EQ(rows[0]->getChildByName("block_1")->getColor(), (engine::Color3B{120, 221, 59}));
  EXPECT_EQ(rows[0]->getChildByName("block_4")->getColor(), (engine::Color3B{251, 90, 64}));
  auto* letter = dynamic_cast<engine::Sprite*>(rows[0]->getChildByName("letter"));
  ASSERT_NE(letter, nullptr);
  EXPECT_TRUE(letter->hasPicture());
  EXPECT_FLOAT_EQ(letter->getScale(), 0.4f);
  // Three known lessons have three stars, and the unknown "999" is counted as well, which makes
  // four.
  EXPECT_EQ(field<engine::ui::Text>("Text_pinyin3xin")->getString(), "4");
  EXPECT_EQ(field<engine::ui::Text>("Text_days")->getString(), "12");
  // The first six lessons fill group 1 and the other three fall in group 2, giving 3 of 23, or
  // about 13 percent. The unknown id belongs to no group and adds nothing here.
  EXPECT_EQ(field("loadingbarBg_1")->getChildByName<engine::ui::Text>("per")->getString(), "6 / 6");
  EXPECT_EQ(field("loadingbarBg_2")->getChildByName<engine::ui::Text>("per")->getString(), "3 / 23");
  EXPECT_FLOAT_EQ(field("loadingbarBg_2")->getChildByName<engine::ui::LoadingBar>("LoadingBar")->getPercent(),
                  300.f / 23.f);
}

TEST_F(ParentTest, WideScreensWidenThePanels) {
  struct Case {
    engine::Size frame;
    bool aboutScaled;
  } cases[] = {{{1920, 1080}, true}, {{1344, 800}, false}};
  // The first frame is wide enough for the about page to be enlarged; the second is only a little
  // wider than the standard shape.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame.width);
    fit(c.frame.width, c.frame.height);
    enter();
    const float x = field("Panel_leftTop")->getScaleX();
    // The gap g is what the scaled panel leaves of the 1280 width, and e is the same gap in the
    // panel's own units. With x at 0.9, g is 128 and e about 142.2, so a block of 940 becomes
    // about 1082.2 wide.
    const float g = 1280.f - 1280.f * x, e = g / x;
    // With no gap the sums below would hold for an unchanged layout and prove nothing.
    ASSERT_GT(e, 0.f);
    EXPECT_FLOAT_EQ(field("Panel_account")->getChildByName("block1")->getContentSize().width, 940.f + e);
    EXPECT_FLOAT_EQ(field("Panel_set")->getChildByName("block3")->getContentSize().width, 940.f + e);
    EXPECT_FLOAT_EQ(field("ListView_learned")->getContentSize().width, 940.f + e);
    EXPECT_FLOAT_EQ(field("loadingbarBg_3")->getChildByName("LoadingBar")->getContentSize().width, 752.f + e);
    EXPECT_FLOAT_EQ(field("exitLoginBtn")->getPosition().x, 610.f + e);
    EXPECT_FLOAT_EQ(field("listTitle")->getPosition().x, 470.f + e / 2.f);
    EXPECT_FLOAT_EQ(field("timeSlider")->getPosition().x, 500.f + e / 3.f);
    // The row template is scaled as a whole, not widened, so its eight cells keep their
    // proportions.
    EXPECT_FLOAT_EQ(field("cellRowTempl")->getScale(), (940.f + e) / 940.f);
    EXPECT_FALSE(field("cellRowTempl")->isVisible());
    if (c.aboutScaled) {
      // Makes sure the frame really falls on the side of the limit that the row claims.
      ASSERT_GE(g, 110.f);
      // Once the gap reaches 110, that much is kept free and the rest enlarges the page. With e at
      // 142.2 the scale is 972.2 / 940, about 1.034, and the picture moves by 55 / 1.034, about
      // 53.2.
      const float s = (940.f + e - 110.f) / 940.f;
      EXPECT_FLOAT_EQ(field("Panel_us")->getScale(), s);
      EXPECT_FLOAT_EQ(field("Image_women")->getPosition().x, 800.f + 55.f / s);
    } else {
      ASSERT_LT(g, 110.f);
      EXPECT_FLOAT_EQ(field("Panel_us")->getScale(), 1.f);
      // Below the limit the page keeps its size and the picture moves by half of the extra width.
      EXPECT_FLOAT_EQ(field("Image_women")->getPosition().x, 800.f + e / 2.f);
    }
  }
}

// At 1280 by 800 there is no gap, so the widths and positions are the base values that the
// wide-screen test adds to.
TEST_F(ParentTest, AStandardScreenChangesNothing) {
  fit(1280, 800);
  enter();
  EXPECT_FLOAT_EQ(field("Panel_leftTop")->getScaleX(), 1.f);
  EXPECT_FLOAT_EQ(field("Panel_account")->getChildByName("block1")->getContentSize().width, 940.f);
  EXPECT_FLOAT_EQ(field("Image_women")->getPosition().x, 800.f);
}
