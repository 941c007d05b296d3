/*
 * Sets up one layout as a dialog or a toast, depending on which callbacks it gets. A tap stores
 * the chosen callback and starts the close; onCloseHandler() runs it at the end of the animation.
 * A toast takes the same way out from a timer, with no callback stored.
 */
#include "app/views/DialogLayer.h"

#include "app/mgr/UiMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kConfirmBesideCancelX = 766.27f;
constexpr float kConfirmBesideCancelScale = 0.8f;
constexpr float kConfirmAloneX = 640.f;

}  // namespace

DialogLayer::DialogLayer(const std::string& msg, Callback confirm, Callback cancle, Callback close)
    : confirmCallback(std::move(confirm)), cancleCallback(std::move(cancle)), closeCallback(std::move(close)) {
  loadCsbRes(kLayout);
  auto* confirmButton = field<engine::ui::Button>("Button_comfirm");
  auto* cancelButton = field<engine::ui::Button>("Button_cancle");
  auto* closeButton = field<engine::ui::Button>("Button_close");

  cancelButton->setVisible(static_cast<bool>(cancleCallback));
  closeButton->setVisible(static_cast<bool>(closeCallback));
  // The confirm button shrinks and moves over when it shares the row with cancel, and otherwise
  // takes its place alone at full size.
  if (cancelButton->isVisible()) {
    confirmButton->setPositionX(kConfirmBesideCancelX);
    confirmButton->setScale(kConfirmBesideCancelScale);
  } else {
    confirmButton->setPositionX(kConfirmAloneX);
    confirmButton->setScale(1.f);
  }
  field<engine::ui::Text>("Text_msg")->setString(msg.empty() ? kDefaultMessage : msg);

  toast_ = !confirmCallback && !cancleCallback && !closeCallback;
  if (toast_) {
    confirmButton->setVisible(false);
    scheduleOnce([this] { closeSelf(); }, kToastTime, "DialogLayer.toast");
  }
  for (auto* button : {confirmButton, cancelButton, closeButton}) {
    UiMgr::addTouchEventListener(button, [this](engine::ui::Widget* sender) { onClickUIBtn(sender); });
  }
}

std::shared_ptr<BaseLayer> DialogLayer::create(const Args& args) {
  return engine::make<DialogLayer>(argAt<std::string>(args, 0), argAt<Callback>(args, 1), argAt<Callback>(args, 2),
                                   argAt<Callback>(args, 3));
}

void DialogLayer::onClickUIBtn(engine::ui::Widget* sender) {
  // One answer per dialog: a second button tapped during the close
  // animation changes nothing.
  if (pressed_ || !sender) return;
  pressed_ = true;
  sender->setTouchEnabled(false);
  if (sender == field("Button_close")) {
    // Copied into its own member, so that onCloseHandler() can tell the chosen callback from the
    // three offered ones.
    pressedCallback_ = closeCallback;
  } else if (sender == field("Button_cancle")) {
    pressedCallback_ = cancleCallback;
  } else {
    pressedCallback_ = confirmCallback;
  }
  closeSelf();
}

void DialogLayer::onCloseHandler() {
  // Moved to a local so that it runs after the removal without reading the dialog's members, and
  // may itself open another dialog.
  Callback pressed = std::move(pressedCallback_);
  pressedCallback_ = nullptr;
  // Releases what the callbacks captured, even if something still holds the dialog.
  confirmCallback = nullptr;
  cancleCallback = nullptr;
  closeCallback = nullptr;
  BaseLayer::onCloseHandler();
  if (pressed) pressed();
}
