// The parent centre's account panel: name, age, gender, account, logging
// out, removing the account and the page links.
#include <cmath>
#include <map>
#include <string>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/mgr/Const.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/Parent.h"
#include "app/utils/GlobalHelpers.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

constexpr engine::Color3B kArrowOpen{1, 146, 168};
constexpr engine::Color3B kArrowClosed{255, 255, 255};
constexpr engine::Color3B kAgeChosen{0, 191, 213};
constexpr engine::Color3B kAgeOther{0, 167, 193};
// Opacity out of 255: the gender not chosen is dimmed to roughly 39 percent.
constexpr std::uint8_t kGenderChosen = 255;
constexpr std::uint8_t kGenderOther = 100;
constexpr float kAgesCloseDelay = 0.05f;
constexpr const char* kNamePlaceholder = "输入宝宝名字";
constexpr const char* kNameFont = "fonts/FZHTJW_0.TTF";
constexpr std::size_t kNameMaxLength = 9;

std::string ageFrame(int age) { return "parent/zh2_" + std::to_string(age) + ".png"; }

// Age for display: rounded to the nearest whole number, or 3 when the record has no readable age.
// The default is not written back, so saveInfo() does not send it.
int ageNumber() {
  const auto age = helpers::toNumber(PlayerInfoMgr::getAge());
  return age ? static_cast<int>(std::lround(*age)) : 3;
}

// Logging out deletes the store; the results the server has not taken yet
// ("notSaveCourses_" + user id, of every user) are put back after it.
void clearKeepingUnsavedResults() {
  // The key pattern up to its '%' is the part shared by all users' queues.
  const std::string prefix(Storage::NOT_SAVE_COURSES.substr(0, Storage::NOT_SAVE_COURSES.find('%')));
  auto& store = keyValueStore();
  // The queues are copied into memory first, since clearInfo() wipes the store they live in. They
  // are written back under their old keys, so each stays with its user.
  std::map<std::string, std::string> queues;
  for (const auto& key : store.keys()) {
    if (key.starts_with(prefix)) queues[key] = store.getString(key);
  }
  PlayerInfoMgr::clearInfo();
  for (const auto& [key, value] : queues) store.setString(key, value);
}

}  // namespace

// Fills the account panel from the player record and connects its buttons. Called by
// selectByTabSign() just once, which also avoids adding a second name box. Taps on age and gender
// change the record at once; the server hears of them later through saveInfo().
void Parent::initAccountPanel() {
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("changeHeadBtn"), [this](engine::ui::Widget*) { hideAges(); });

  auto* name = field<engine::ui::Text>("nameFiled");
  // A record without a nickname reads like one with an empty nickname.
  name->setString(PlayerInfoMgr::getNickName().value_or("珀珀" + PlayerInfoMgr::getUid()));
  // The box lies over the name label and starts with its text; one of the two is visible at a
  // time.
  auto box = engine::ui::TextField::create();
  box->setName("nameEditBox");
  box->setContentSize({380.f, 80.f});
  box->setPosition(190.f, 40.f);
  box->setFontName(kNameFont);
  box->setFontSize(30.f);
  box->setTextColor({232, 92, 33, 255});
  box->setPlaceholder(kNamePlaceholder);
  box->setPlaceholderFontSize(28.f);
  box->setMaxLength(kNameMaxLength);
  box->setString(name->getString());
  box->setTouchEnabled(false);  // the name cannot be changed here
  box->setVisible(false);
  // Gaining the keyboard swaps the label for the box, and losing it swaps them back. The text has
  // to be copied to the label because saveInfo() reads the name from there. The raw label pointer
  // relies on the label living as long as the box.
  box->addEventListener([name](engine::ui::TextField* sender, engine::ui::TextFieldEventType type) {
    if (type == engine::ui::TextFieldEventType::AttachWithIme) {
      name->setVisible(false);
      sender->setVisible(true);
    } else if (type == engine::ui::TextFieldEventType::DetachWithIme) {
      name->setString(sender->getString());
      name->setVisible(true);
      sender->setVisible(false);
    }
  });
  field("Panel_nameEditBox")->addChild(box);

  field<engine::ui::ImageView>("Image_age")->loadTexture(ageFrame(ageNumber()), engine::ui::ImageSource::Frame);
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("birthdayBtn"), [this](engine::ui::Widget*) {
    // showAges() updates agesShown_ first, so the arrow colour on the next line follows the new
    // state.
    showAges(!agesShown_);
    field("Image_jiantou")->setColor(agesShown_ ? kArrowOpen : kArrowClosed);
  });
  colourAgeButtons(ageNumber());
  for (int age = 1; age <= 9; ++age) {
    // The age is captured by value, so each button keeps its own number after the loop has moved
    // on.
    UiMgr::addTouchEventListener(field<engine::ui::Widget>("ageBtn" + std::to_string(age)), [this, age](engine::ui::Widget*) {
      colourAgeButtons(age);
      field<engine::ui::ImageView>("Image_age")->loadTexture(ageFrame(age), engine::ui::ImageSource::Frame);
      PlayerInfoMgr::setAge(age);
      // Closing a moment later leaves the list up long enough to show the newly coloured button.
      scheduleOnce([this] { hideAges(); }, kAgesCloseDelay, "closeAges");
    });
  }

  refreshGender();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("boyBtn"), [this](engine::ui::Widget*) {
    // Tapping the gender already set writes nothing. The record uses 1 for boy and 0 for girl.
    if (PlayerInfoMgr::getGender() == 1) return;
    PlayerInfoMgr::setGender(1);
    refreshGender();
  });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("girlBtn"), [this](engine::ui::Widget*) {
    if (PlayerInfoMgr::getGender() == 0) return;
    PlayerInfoMgr::setGender(0);
    refreshGender();
  });

  const auto mobile = PlayerInfoMgr::getMobile();
  // A missing or empty phone number falls back to the user id, so the field is not left blank.
  field<engine::ui::Text>("accountField")->setString(mobile && !mobile->empty() ? *mobile : PlayerInfoMgr::getUid());

  // Both this button and the next close the age list, then act only from the dialog's first
  // callback; the second callback does nothing.
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("exitLoginBtn"), [this](engine::ui::Widget*) {
    hideAges();
    UiMgr::showDialog(kLogoutQuestion, [this] { logOut(); }, [] {});
  });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("LogoutBtn"), [this](engine::ui::Widget*) {
    hideAges();
    UiMgr::showDialog(kRemoveQuestion, [this] { removeAccount(); }, [] {});
  });

  field("Panel_xieyi")->setVisible(true);
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("xieyiBtn"),
                               [this](engine::ui::Widget* sender) { onClickBtnxieyi(sender); });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("yinsiBtn"),
                               [this](engine::ui::Widget* sender) { onClickBtnyinsi(sender); });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("accountPanelBtn"), [this](engine::ui::Widget*) { hideAges(); },
                               false);
}

// Recolours all nine buttons, which clears the earlier choice. An age outside 1 to 9 highlights
// none.
void Parent::colourAgeButtons(int age) {
  for (int a = 1; a <= 9; ++a) {
    if (auto* bg = field("ageBtn" + std::to_string(a))->getChildByName("bg")) bg->setColor(a == age ? kAgeChosen : kAgeOther);
  }
}

// Reads the record, so setGender() has to come before it. A value other than 0 or 1 dims both
// buttons.
void Parent::refreshGender() {
  const int gender = PlayerInfoMgr::getGender();
  field("boyBtn")->setOpacity(gender == 1 ? kGenderChosen : kGenderOther);
  field("girlBtn")->setOpacity(gender == 0 ? kGenderChosen : kGenderOther);
}

// The flag and the panel change together here, so the toggle on birthdayBtn can rely on
// agesShown_.
void Parent::showAges(bool shown) {
  agesShown_ = shown;
  field("Panel_ages")->setVisible(shown);
}

void Parent::logOut() {
  saveInfo();  // while the token is still valid
  // Must follow saveInfo(), which reads age and gender from the record that this clears.
  clearKeepingUnsavedResults();
  RemoteDataMgr::getActivity();
  scheduleOnce([] { UiMgr::showScene(kHomeScene); }, kLeaveDelay, "leave");
}

// Unlike logOut(), this clears the record directly: profile changes are not sent and the queues of
// unsent results are not put back.
void Parent::removeAccount() {
  PlayerInfoMgr::clearInfo();
  scheduleOnce([] { theApp().exit(); }, kLeaveDelay, "exit");
}
