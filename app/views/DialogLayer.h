#pragma once
// The message dialog and toast. Buttons show by the callbacks given: confirm
// always (unless it is a toast), cancel and close only with their callback.
// With no callback at all it is a toast that closes itself after 2 s. The
// pressed button's callback runs once the dialog is removed; a dialog closed
// any other way runs none. Each dialog keeps its own pressed callback.
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/views/BaseLayer.h"

namespace engine::ui {
class Widget;
}

class DialogLayer : public BaseLayer {
 public:
  static constexpr const char* kLayout = "view/DialogLayer";
  static constexpr const char* kDefaultMessage = "珀珀拼音欢迎您！";
  static constexpr float kToastTime = 2.f;

  DialogLayer(const std::string& msg, Callback confirmCallback, Callback cancleCallback, Callback closeCallback);
  // Arguments: message, confirm, cancel, close; each may be absent.
  static std::shared_ptr<BaseLayer> create(const Args& args);
  std::string_view className() const override { return "DialogLayer"; }

  void onClickUIBtn(engine::ui::Widget* sender);
  void onCloseHandler() override;
  bool isToast() const { return toast_; }

  Callback confirmCallback;
  Callback cancleCallback;
  Callback closeCallback;

 private:
  bool toast_ = false;
  Callback pressedCallback_;
  bool pressed_ = false;
};
