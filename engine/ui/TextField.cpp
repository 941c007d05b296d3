/*
 * Shows editable text, a mask or a placeholder through one label and moves the field in and out of
 * text input. Edits go to model_, then refresh() rebuilds shown_, the label and the layout, and
 * any event is sent after that. A tap reaches attachWithIME(), which registers with TextInput and
 * starts watching for touches outside. Detaching goes through TextInput and comes back as
 * didDetach(), where the cleanup sits, so it also runs when another client takes over.
 */
#include "engine/ui/TextField.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

TextField::TextField() {
  ignoreContentAdaptWithSize(true);
  setTouchEnabled(true);
  label_ = Label::createWithTTF("", "", fontSize_);
  addDecor(label_);
  refresh();
}

TextField::~TextField() {
  // detach() leads back to didDetach(), which sends an event; clearing the callback first keeps
  // the listener from receiving a half-destroyed field.
  fieldCallback_ = nullptr;
  outsideListener_ = nullptr;
  TextInput::instance().detach(this);
}

TextFieldPtr TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
  auto field = make<TextField>();
  field->font_ = font;
  field->fontSize_ = fontSize;
  field->placeholderSize_ = fontSize;
  field->label_->setFont(font);
  // The refresh() inside this call also applies the font size stored above.
  field->setPlaceholder(placeholder);
  return field;
}

// --- properties ---------------------------------------------------------------

void TextField::setString(const std::string& text) {
  model_.setText(text);
  refresh();
}

const std::string& TextField::getShownText() const { return shown_; }

bool TextField::isShowingPlaceholder() const { return model_.text().empty() && model_.composition().empty(); }

void TextField::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextField::setPlaceholderColor(Color4B color) {
  placeholderColor_ = color;
  refresh();
}

void TextField::setPlaceholderFontSize(float size) {
  placeholderSize_ = size;
  refresh();
}

void TextField::setFontName(const std::string& font) {
  font_ = font;
  label_->setFont(font);
  refresh();
}

void TextField::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void TextField::setTextColor(Color4B color) {
  textColor_ = color;
  refresh();
}

void TextField::setMaxLength(std::size_t chars) {
  model_.setMaxLength(chars);
  refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
  password_ = enabled;
  refresh();
}

void TextField::setPasswordStyleText(const std::string& mask) {
  passwordMask_ = mask;
  refresh();
}

bool TextField::setBackground(const std::string& name, ImageSource source, Rect capInsets) {
  auto node = make<Scale9Sprite>();
  node->setCapInsets(capInsets);
  // The new node is loaded before the old one is removed, so a failed load leaves the current
  // background and its settings alone.
  if (!loadPicture(*node, name, source)) return false;
  if (backgroundNode_) removeDecor(backgroundNode_.get());
  background_ = name;
  backgroundSource_ = source;
  backgroundInsets_ = capInsets;
  backgroundNode_ = node;
  // Below the text.
  removeDecor(label_.get());
  addDecor(backgroundNode_);
  addDecor(label_);
  refresh();
  return true;
}

void TextField::onSizeChanged() {
  if (!isIgnoreContentAdaptWithSize()) refresh();
}

void TextField::refresh() {
  bool placeholder = isShowingPlaceholder();
  if (placeholder) {
    shown_ = placeholder_;
  } else if (password_) {
    shown_.clear();
    // One mask per character, not per byte: the four-byte text "héy" shows as "***".
    for (std::size_t i = 0; i < model_.length(); ++i) shown_ += passwordMask_;
  } else {
    shown_ = model_.text();
  }
  if (!placeholder) shown_ += model_.composition();
  label_->setFontSize(placeholder ? placeholderSize_ : fontSize_);
  label_->setTextColor(placeholder ? placeholderColor_ : textColor_);
  label_->setString(shown_);
  if (isIgnoreContentAdaptWithSize()) {
    label_->setAnchorPoint({0.f, 0.f});
    label_->setPosition(0.f, 0.f);
    setContentSizeFromPicture(label_->getContentSize());
  } else {
    const Size& size = getContentSize();
    // With a set size the text is centred vertically: a 200 by 40 box puts the label at (8, 20).
    label_->setAnchorPoint({0.f, 0.5f});
    label_->setPosition(kTextInset, size.height * 0.5f);
  }
  // Comes last because the ignore branch above may have just changed the content size.
  if (backgroundNode_) {
    const Size& size = getContentSize();
    backgroundNode_->setAnchorPoint({0.5f, 0.5f});
    backgroundNode_->setPosition(size.width * 0.5f, size.height * 0.5f);
    backgroundNode_->setContentSize(size);
  }
}

// --- input ---------------------------------------------------------------------

void TextField::send(TextFieldEventType type) {
  if (fieldCallback_) {
    // A copy is called so that a listener may replace fieldCallback_ without destroying the
    // function that is running.
    TextFieldCallback callback = fieldCallback_;
    callback(this, type);
  }
}

void TextField::attachWithIME() {
  // A second attach would overwrite outsideListener_ and lose the handle needed to remove the
  // first one.
  if (isAttached()) return;
  TextInput::instance().attach(this);
  // A touch that begins anywhere else ends the input.
  outsideListener_ = make<TouchListener>();
  outsideListener_->onBegan = [this](const Touch& t) {
    if (!hitTest(t.location)) detachWithIME();
    return false;
  };
  EventDispatcher::instance().addTouchListener(outsideListener_, this);
  send(TextFieldEventType::AttachWithIme);
}

void TextField::detachWithIME() { TextInput::instance().detach(this); }

void TextField::didDetach() {
  model_.setComposition("");
  if (outsideListener_) {
    EventDispatcher::instance().removeListener(outsideListener_);
    // Cleared before the event, so a listener that attaches again from it gets a new outside
    // listener that is not removed here.
    outsideListener_ = nullptr;
  }
  refresh();
  send(TextFieldEventType::DetachWithIme);
}

void TextField::insertText(std::string_view utf8) {
  // The listener may release the last reference to this field; this one keeps it alive for the
  // steps after the event.
  NodePtr keepAlive = shared();
  EditableText::InsertResult result = model_.insert(utf8);
  refresh();
  if (!result.inserted.empty()) send(TextFieldEventType::InsertText);
  // While attached, one call can therefore send InsertText, Return and DetachWithIme, in that
  // order.
  if (result.submitted) submit();
}

void TextField::setComposition(std::string_view utf8) {
  model_.setComposition(utf8);
  refresh();
}

void TextField::deleteBackward() {
  NodePtr keepAlive = shared();
  if (!model_.deleteBackward()) return;
  refresh();
  send(TextFieldEventType::DeleteBackward);
}

void TextField::submit() {
  NodePtr keepAlive = shared();
  send(TextFieldEventType::Return);
  detachWithIME();
}

Rect TextField::inputRect() const {
  const Size& size = getContentSize();
  return getNodeToWorldTransform().apply(Rect{0.f, 0.f, size.width, size.height});
}

void TextField::onTouchEnded(const Touch& touch) {
  // Evaluated before the base handler, so it sees the highlight as it was before that handler ran.
  bool inside = isHighlighted() && hitTest(touch.location) && isClippingParentContainsPoint(touch.location);
  Widget::onTouchEnded(touch);
  if (inside) attachWithIME();
}

void TextField::onExit() {
  Widget::onExit();
  // Does nothing when another client holds the input.
  detachWithIME();
}

// --- cloning ----------------------------------------------------------------------

WidgetPtr TextField::createCloneInstance() const { return make<TextField>(); }

void TextField::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* field = dynamic_cast<const TextField*>(&model);
  if (!field) return;
  placeholder_ = field->placeholder_;
  placeholderColor_ = field->placeholderColor_;
  placeholderSize_ = field->placeholderSize_;
  font_ = field->font_;
  label_->setFont(font_);
  fontSize_ = field->fontSize_;
  textColor_ = field->textColor_;
  password_ = field->password_;
  passwordMask_ = field->passwordMask_;
  // The limit goes in before the text, so the old limit of this field cannot cut the copied text.
  model_.setMaxLength(field->model_.maxLength());
  model_.setInputMode(field->model_.inputMode());
  model_.setText(field->model_.text());
  fieldCallback_ = field->fieldCallback_;
  if (!field->background_.empty()) {
    setBackground(field->background_, field->backgroundSource_, field->backgroundInsets_);
  }
  refresh();
}

}  // namespace engine::ui
