#pragma once
// A one-line text-input box (edit box): optional nine-slice background, the
// text or, while empty, the placeholder in its own size and colour, a
// length limit in characters, a password mask and input modes.
//
// A tap attaches the field to the engine's TextInput (which starts the
// platform's text input); a tap elsewhere, return, or another field taking
// the input detaches it. While attached, typed text, IME composition (shown
// after the text, not counted) and backspace arrive through TextInput.
//
// Events: AttachWithIme, DetachWithIme, InsertText (something was added),
// DeleteBackward (a character was removed), Return (return was typed;
// the field detaches after it).
#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/EditableText.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

enum class TextFieldEventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward, Return };

class TextField : public Widget, public TextInputClient {
 public:
  using TextFieldCallback = std::function<void(TextField* sender, TextFieldEventType type)>;
  // Space between the box's left edge and the text.
  static constexpr float kTextInset = 8.f;

  TextField();
  ~TextField() override;
  static TextFieldPtr create(const std::string& placeholder = {}, const std::string& font = {},
                             float fontSize = 24.f);
  std::string_view className() const override { return "TextField"; }

  // The program's text: cut at the limit, not filtered by the mode.
  void setString(const std::string& text);
  const std::string& getString() const { return model_.text(); }
  // In characters.
  std::size_t getStringLength() const { return model_.length(); }
  // What the box shows now (placeholder, text, mask, composition).
  const std::string& getShownText() const;
  bool isShowingPlaceholder() const;

  void setPlaceholder(const std::string& text);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setPlaceholderColor(Color4B color);
  Color4B getPlaceholderColor() const { return placeholderColor_; }
  void setPlaceholderFontSize(float size);
  float getPlaceholderFontSize() const { return placeholderSize_; }

  void setFontName(const std::string& font);
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(Color4B color);
  Color4B getTextColor() const { return textColor_; }

  // 0: no limit.
  void setMaxLength(std::size_t chars);
  std::size_t getMaxLength() const { return model_.maxLength(); }
  void setPasswordEnabled(bool enabled);
  bool isPasswordEnabled() const { return password_; }
  // Shown once per character of a password (default "*").
  void setPasswordStyleText(const std::string& mask);
  void setInputMode(InputMode mode) { model_.setInputMode(mode); }
  InputMode getInputMode() const { return model_.inputMode(); }

  // Nine-slice background over the whole box; false when missing.
  bool setBackground(const std::string& name, ImageSource source = ImageSource::File, Rect capInsets = {});
  const std::string& getBackground() const { return background_; }

  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return TextInput::instance().attached() == this; }

  // Replaces the previous listener.
  void addEventListener(TextFieldCallback callback) { fieldCallback_ = std::move(callback); }

  Label* getRenderer() const { return label_.get(); }

  // TextInputClient
  void insertText(std::string_view utf8) override;
  void setComposition(std::string_view utf8) override;
  void deleteBackward() override;
  void submit() override;
  void didDetach() override;
  Rect inputRect() const override;

  void onExit() override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;
  void onTouchEnded(const Touch& touch) override;

 private:
  void refresh();
  void send(TextFieldEventType type);

  EditableText model_;
  std::string placeholder_;
  Color4B placeholderColor_{127, 127, 127, 255};
  float placeholderSize_ = 24.f;
  std::string font_;
  float fontSize_ = 24.f;
  Color4B textColor_{255, 255, 255, 255};
  bool password_ = false;
  std::string passwordMask_ = "*";
  std::string shown_;
  std::string background_;
  ImageSource backgroundSource_ = ImageSource::File;
  Rect backgroundInsets_;
  std::shared_ptr<Scale9Sprite> backgroundNode_;
  std::shared_ptr<Label> label_;
  TouchListenerPtr outsideListener_;
  TextFieldCallback fieldCallback_;
};

}  // namespace engine::ui
