/*
 * Keeps up to three state pictures and a title label as decor nodes of the widget, and shows one
 * picture at a time. The load functions all go through loadState(), which swaps the node, resizes
 * the button to a new normal picture and then calls layOut() and showState(). Press changes reach
 * the button through the onPressStateChanged functions, which pick the picture and the zoom.
 * Settings such as insets, font and zoom are also held in fields, because picture nodes and the
 * label may be created after they are set.
 */
#include "engine/ui/Button.h"

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

Button::Button() {
  // No picture exists yet, so this only sets the mode; the size follows once a normal picture is
  // loaded.
  ignoreContentAdaptWithSize(true);
  setTouchEnabled(true);
}

ButtonPtr Button::create() { return make<Button>(); }

ButtonPtr Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         ImageSource source) {
  auto button = make<Button>();
  button->loadTextures(normal, pressed, disabled, source);
  return button;
}

bool Button::loadTextureNormal(const std::string& name, ImageSource source) {
  return loadState(kNormal, name, source);
}
bool Button::loadTexturePressed(const std::string& name, ImageSource source) {
  return loadState(kPressed, name, source);
}
bool Button::loadTextureDisabled(const std::string& name, ImageSource source) {
  return loadState(kDisabled, name, source);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
  bool ok = loadTextureNormal(normal, source);
  // The load stands before "&& ok" so that it runs even when an earlier one failed; the other way
  // round, a missing normal picture would leave the pressed and disabled ones unloaded.
  ok = loadTexturePressed(pressed, source) && ok;
  return loadTextureDisabled(disabled, source) && ok;
}

bool Button::loadState(State state, const std::string& name, ImageSource source) {
  Picture& picture = states_[state];
  if (name.empty()) {
    if (picture.node) removeDecor(picture.node.get());
    picture = {};
  } else {
    auto node = make<Scale9Sprite>();
    // Loads into a new node before touching the old one, so a missing picture leaves the button as
    // it was.
    if (!loadPicture(*node, name, source)) return false;
    if (picture.node) removeDecor(picture.node.get());
    node->setScale9Enabled(scale9_);
    node->setCapInsets(insets_);
    picture = {name, source, node};
    addDecor(node);
    if (title_) {  // the title stays on top of the pictures
      auto title = title_;
      removeDecor(title.get());
      addDecor(title);
    }
  }
  if (state == kNormal) adaptSizeToPicture();
  layOut();
  // A new node must not stay visible next to the current picture, so the state is worked out
  // again. Disabled wins over pressed.
  showState(!isBright() ? kDisabled : isHighlighted() ? kPressed : kNormal);
  return true;
}

// Null when the current state has no picture and there is no normal one to fall back on.
Scale9Sprite* Button::getShownRenderer() const {
  for (const auto& p : states_) {
    if (p.node && p.node->isVisible()) return p.node.get();
  }
  return nullptr;
}

void Button::showState(State state) {
  // A missing pressed or disabled picture falls back to the normal one.
  State use = states_[state].node ? state : kNormal;
  shown_ = use;
  for (int i = 0; i < kStateCount; ++i) {
    if (states_[i].node) states_[i].node->setVisible(i == use);
  }
}

void Button::applyZoom(float zoom) {
  currentZoom_ = zoom;
  for (auto& p : states_) {
    if (p.node) p.node->setScale(zoom);
  }
  if (title_) title_->setScale(zoom);
}

void Button::onPressStateChangedToNormal() {
  showState(kNormal);
  applyZoom(1.f);
}

void Button::onPressStateChangedToPressed() {
  showState(kPressed);
  // The default zoom scale of 0.1 gives 1.1 while pressed.
  applyZoom(zoomOn_ ? 1.f + zoomScale_ : 1.f);
}

void Button::onPressStateChangedToDisabled() {
  showState(kDisabled);
  applyZoom(1.f);
}

void Button::setPressedActionEnabled(bool enabled) {
  zoomOn_ = enabled;
  // Takes effect at once, even during a press; switching the zoom on waits for the next press.
  if (!enabled) applyZoom(1.f);
}

void Button::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  for (auto& p : states_) {
    if (p.node) p.node->setScale9Enabled(enabled);
  }
}

void Button::setCapInsets(Rect insets) {
  insets_ = insets;
  for (auto& p : states_) {
    if (p.node) p.node->setCapInsets(insets);
  }
}

// Builds the label from the stored fields, so the setters store their value before calling this.
// Any title setter creates the label, even while the text is empty. It takes the current zoom, so
// a title made during a press matches the pictures.
void Button::ensureTitle() {
  if (title_) return;
  title_ = Label::createWithTTF(titleText_, titleFont_, titleSize_);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setTextColor(Color4B{titleColor_});
  title_->setScale(currentZoom_);
  addDecor(title_);
  layOut();
}

void Button::setTitleText(const std::string& text) {
  titleText_ = text;
  ensureTitle();
  title_->setString(text);
}

void Button::setTitleFontName(const std::string& font) {
  titleFont_ = font;
  ensureTitle();
  title_->setFont(font);
}

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  ensureTitle();
  title_->setFontSize(size);
}

void Button::setTitleColor(Color3B color) {
  titleColor_ = color;
  ensureTitle();
  title_->setTextColor(Color4B{color});
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  adaptSizeToPicture();
}

void Button::adaptSizeToPicture() {
  const auto& normal = states_[kNormal].node;
  // Without a normal picture the size is left alone.
  if (isIgnoreContentAdaptWithSize() && normal) setContentSizeFromPicture(normal->getOriginalSize());
}

void Button::onSizeChanged() { layOut(); }

// Centres everything on the middle of the button, (100, 30) for a size of 200 by 60; the centre
// anchor makes the press zoom grow evenly to all sides. Pictures fill the button, or keep their
// own size while the button has none. Only child sizes are set here, so calling it from
// onSizeChanged() does not loop.
void Button::layOut() {
  const Size& size = getContentSize();
  Vec2 centre{size.width * 0.5f, size.height * 0.5f};
  for (auto& p : states_) {
    if (!p.node) continue;
    p.node->setAnchorPoint({0.5f, 0.5f});
    p.node->setPosition(centre);
    p.node->setContentSize(size.empty() ? p.node->getOriginalSize() : size);
  }
  if (title_) title_->setPosition(centre);
}

WidgetPtr Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* button = dynamic_cast<const Button*>(&model);
  if (!button) return;
  // Set before the pictures load, because loadState() passes both on to each new node.
  scale9_ = button->scale9_;
  insets_ = button->insets_;
  for (int i = 0; i < kStateCount; ++i) {
    const Picture& p = button->states_[i];
    if (!p.name.empty()) loadState(static_cast<State>(i), p.name, p.source);
  }
  zoomOn_ = button->zoomOn_;
  zoomScale_ = button->zoomScale_;
  // A model without a label gives none to the copy. The font, size and color go first so that the
  // label setTitleText() creates is built with them.
  if (button->title_) {
    titleFont_ = button->titleFont_;
    titleSize_ = button->titleSize_;
    titleColor_ = button->titleColor_;
    setTitleText(button->titleText_);
  }
}

}  // namespace engine::ui
